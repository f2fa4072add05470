// Current Time: the time the page was read, once, in the page's language with the author's
// separator, in a <time> whose datetime is that time. The page's clock is pinned at 09:05:06
// and runs on at the real pace, so any second from the pin to now is accepted.

// The page language's name of the 12-hour day period before noon.
const MORNING = { 'en-US': 'AM', de: 'AM' };

function setting(args, name, fallback) {
  const arg = args.find((a) => a.startsWith(name + '='));
  return arg === undefined ? fallback : arg.slice(name.length + 1);
}

// Every second of the page's clock from the pin to now, as hour, minute and second.
async function secondsSincePin(page) {
  const since = await page.evaluate(() => Math.floor((Date.now() - new Date(2030, 2, 4, 9, 5, 6).getTime()) / 1000));
  const times = [];
  for (let k = 0; k <= since; ++k) {
    const t = 9 * 3600 + 5 * 60 + 6 + k;
    times.push([Math.floor(t / 3600) % 24, Math.floor(t / 60) % 60, t % 60]);
  }
  return times;
}

const two = (n) => String(n).padStart(2, '0');

// A loading that runs no script leaves the markup as the snippet writes it.
const withoutScript = (loading) => /no-?script|without-script|scripts?-off|javascript-off/i.test(loading || '');

async function checkEmpty(root, what) {
  const markup = await root.evaluate((element) => element.innerHTML);
  if (markup !== '')
    throw new Error(`without script ${what} shows ${JSON.stringify(markup)}`);
}

export async function check({ page, root, loading, testCase }) {
  if (withoutScript(loading))
    return checkEmpty(root, 'the time');
  const lang = testCase.lang || 'en-US';
  const hours = setting(testCase.args, 'cmbFormat', '#0') === '#1' ? 24 : 12;
  const separator = setting(testCase.args, 'txtSeparator', ':');
  const shown = await root.evaluate((element) => {
    const time = element.querySelector('time');
    return { text: element.textContent, datetime: time && time.getAttribute('datetime'), children: element.children.length };
  });
  if (shown.children !== 1 || shown.datetime === null)
    throw new Error(`no <time> holds the time: ${JSON.stringify(shown)}`);
  const textOf = ([h, m, s]) => hours === 24 ? `${h}${separator}${two(m)}${separator}${two(s)}`
    : `${h % 12 || 12}${separator}${two(m)}${separator}${two(s)} ${h < 12 ? MORNING[lang] : 'PM'}`;
  const times = await secondsSincePin(page);
  const at = times.find((time) => textOf(time) === shown.text);
  if (!at)
    throw new Error(`the time reads ${JSON.stringify(shown.text)}, not ${JSON.stringify(textOf(times[0]))} or a second after`);
  if (shown.datetime !== at.map(two).join(':'))
    throw new Error(`the time reads ${shown.text} but its datetime is ${shown.datetime}`);
}
