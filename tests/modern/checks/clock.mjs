// Clock: the reader's time in the page's language, ticking every second. The page's clock is
// pinned at 09:05:06, so a 12-hour clock reads "9:05:06 AM" and a 24-hour one "9:05:06" (the
// hour without a leading zero, as the classic clock writes it; so in en-US and in de-DE),
// or a few seconds later by the time it is read. Without script it shows no time at all.

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const textOf = (root) => root.evaluate((element) => element.textContent);

// The time the clock shows, as seconds after 9:05:00, checked against the format of its case.
function secondsShown(text, testCase) {
  const hours24 = testCase.args.some((arg) => arg === 'cmbFormat=#1' || arg === 'cmbFormat=24-Hour');
  const shape = hours24 ? /^9:05:(\d\d)$/ : /^9:05:(\d\d) AM$/;
  const match = shape.exec(text);
  const pinned = hours24 ? '"9:05:06"' : '"9:05:06 AM"';
  if (!match || Number(match[1]) < 6)
    throw new Error(`the clock reads ${JSON.stringify(text)}, not the pinned time ${pinned} or a few seconds after it`);
  return Number(match[1]);
}

// It ticks: the next second shows within a second and a bit (a loaded machine gets more).
async function ticks(root, testCase, what) {
  const first = await textOf(root);
  const before = secondsShown(first, testCase);
  for (let waited = 0; waited < 5000; waited += 100) {
    await sleep(100);
    const now = await textOf(root);
    if (now !== first) {
      const after = secondsShown(now, testCase);
      if (after <= before)
        throw new Error(`the clock went from ${JSON.stringify(first)} back to ${JSON.stringify(now)}${what}`);
      return;
    }
  }
  throw new Error(`the clock still reads ${JSON.stringify(first)} after 5 s${what}: it does not tick`);
}

export async function check({ root, testCase }) {
  await ticks(root, testCase, '');
  // Taken out of the page for longer than a tick (its timer stops) and put back by a script,
  // as a page that moves its parts does, it ticks again.
  await root.evaluate((element) => {
    const place = element.parentNode, next = element.nextSibling;
    element.remove();
    setTimeout(() => place.insertBefore(element, next), 1500);
  });
  await sleep(1600);
  await ticks(root, testCase, ' once put back in the page');
}

export async function checkWithoutScript({ root }) {
  const text = await textOf(root);
  if (text !== '')
    throw new Error(`without script the clock shows ${JSON.stringify(text)}, where it can know no time`);
}
