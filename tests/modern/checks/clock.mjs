// Clock: the reader's time in the page's language, "9:05:06 AM" or "9:05:06" in en-US at the
// pinned clock (which runs on at the real pace), shown anew as the seconds pass.

const MORNING = { 'en-US': 'AM', de: 'AM' };
const two = (n) => String(n).padStart(2, '0');

// What the clock shows at the page's time now and a second before.
async function expectedNow(page, testCase) {
  const [h, m, s] = await page.evaluate(() => {
    const now = new Date();
    return [now.getHours(), now.getMinutes(), now.getSeconds()];
  });
  const textOf = (t) => {
    const [hour, minute, second] = [Math.floor(t / 3600) % 24, Math.floor(t / 60) % 60, t % 60];
    return testCase.args.includes('cmbFormat=#1') ? `${hour}:${two(minute)}:${two(second)}`
      : `${hour % 12 || 12}:${two(minute)}:${two(second)} ${hour < 12 ? MORNING[testCase.lang || 'en-US'] : 'PM'}`;
  };
  const t = h * 3600 + m * 60 + s;
  return [textOf(t), textOf(t - 1)];
}

async function readClock(page, root, testCase) {
  const text = await root.evaluate((element) => element.textContent);
  const expected = await expectedNow(page, testCase);
  if (!expected.includes(text))
    throw new Error(`the clock reads ${JSON.stringify(text)}, not ${JSON.stringify(expected[0])}`);
  return text;
}

// A loading that runs no script leaves the markup as the snippet writes it.
const withoutScript = (loading) => /no-?script|without-script|scripts?-off|javascript-off/i.test(loading || '');

async function checkEmpty(root, what) {
  const markup = await root.evaluate((element) => element.innerHTML);
  if (markup !== '')
    throw new Error(`without script ${what} shows ${JSON.stringify(markup)}`);
}

export async function check({ page, root, loading, testCase }) {
  if (withoutScript(loading))
    return checkEmpty(root, 'the clock');
  const first = await readClock(page, root, testCase);
  await new Promise((resolve) => setTimeout(resolve, 2200));
  const later = await readClock(page, root, testCase);
  if (later === first)
    throw new Error(`the clock stands still at ${first}`);
}
