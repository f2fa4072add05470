// Text Scroll: the field is named by the text and the script has made a pause button; the
// text scrolls through the field one grapheme cluster a step, in the classic's window of
// twice the width, no faster than its delay; the button stops it (no timer runs then) and
// starts it again; under prefers-reduced-motion it stands still, and moves again after; taken
// out of the page and put back, it moves on.

const settingsOf = (args) => Object.fromEntries(args.map((arg) => [arg.slice(0, arg.indexOf('=')), arg.slice(arg.indexOf('=') + 1)]));

// What happens in the page: each step returns its problems.
const steps = {
  // The name, the button, and a few steps of the scroll as the classic takes them.
  start: async (element, { text, pause }) => {
    const problems = [];
    const field = element.querySelector('input');
    const button = element.querySelector('button');
    if (!field || !field.readOnly)
      return ['no read-only field'];
    // Line breaks in the name: an HTML page reads them as LF, an XHTML page as blanks.
    const lines = (name) => name && name.replace(/\r\n|\r|\n/g, ' ');
    if (lines(field.getAttribute('aria-label')) !== lines(text))
      problems.push(`the field is named ${JSON.stringify(field.getAttribute('aria-label'))}, not by the text`);
    if (!button || button.type !== 'button' || button.textContent !== pause)
      problems.push(`no button "${pause}"`);
    const delay = Number(element.dataset.delay), size = Number(element.dataset.width) * 2;
    const oneLine = field.defaultValue;
    if (oneLine !== text.replace(/\r\n|\r|\n/g, ' '))
      problems.push('the field does not hold the text on one line');
    const letters = Array.from(new Intl.Segmenter('en', { granularity: 'grapheme' }).segment(oneLine), (s) => s.segment);
    // The classic's values round one cycle: the blanks it starts again from, the text coming
    // in from beyond the right edge, then going through.
    const cycle = [' '.repeat(size + 2)];
    for (let position = -(size + 1); position < letters.length; position++)
      cycle.push(position < 0 ? ' '.repeat(-position) + letters.slice(0, Math.max(0, size + position)).join('')
        : letters.slice(position, position + size).join(''));
    // The next place of the value in the cycle, from the last one on (round to the start).
    const ahead = (value, last) => {
      for (let d = 0; d < cycle.length; d++)
        if (cycle[(last + d) % cycle.length] === value)
          return d;
      return -1;
    };
    const wait = (ms) => new Promise((done) => setTimeout(done, ms));
    let last = cycle.indexOf(field.value);
    if (last < 0)
      return [...problems, `the field shows ${JSON.stringify(field.value)}, which the classic never shows`];
    const began = performance.now();
    let moved = 0;
    while (moved < 12 && performance.now() - began < 60000) {
      await wait(Math.max(1, delay / 3));
      const d = ahead(field.value, last);
      if (d < 0)
        return [...problems, `the field shows ${JSON.stringify(field.value)}, which the classic never shows after ${JSON.stringify(cycle[last])}`];
      moved += d;
      last = (last + d) % cycle.length;
    }
    const took = performance.now() - began;
    if (moved < 12)
      problems.push('the text does not scroll');
    else if (took < (moved - 1) * delay * 0.9)
      problems.push(`${moved} steps in ${Math.round(took)} ms, faster than one every ${delay} ms`);
    return problems;
  },
  // Stands still, with no timer, until moved again.
  still: async (element, { play }) => {
    const field = element.querySelector('input');
    const button = element.querySelector('button');
    const problems = [];
    // A change of the reader's preference reaches the page's script a moment later.
    const began = performance.now();
    while (button.textContent !== play && performance.now() - began < 10000)
      await new Promise((done) => setTimeout(done, 10));
    if (button.textContent !== play)
      problems.push(`the button reads ${JSON.stringify(button.textContent)} while the text stands still`);
    const delay = Number(element.dataset.delay);
    const realSetTimeout = window.setTimeout;
    let timers = 0;
    window.setTimeout = (...args) => { timers++; return realSetTimeout(...args); };
    const value = field.value;
    await new Promise((done) => realSetTimeout(done, 6 * delay + 100));
    window.setTimeout = realSetTimeout;
    if (field.value !== value)
      problems.push('the text moves on');
    if (timers)
      problems.push(`${timers} timers set while it stands still`);
    return problems;
  },
  moving: async (element, { pause }) => {
    const field = element.querySelector('input');
    const button = element.querySelector('button');
    const value = field.value;
    const began = performance.now();
    while (field.value === value && performance.now() - began < 60000)
      await new Promise((done) => setTimeout(done, 10));
    const problems = [];
    if (field.value === value)
      problems.push('the text does not move again');
    if (button.textContent !== pause)
      problems.push(`the button reads ${JSON.stringify(button.textContent)} while the text moves`);
    return problems;
  },
  click: (element) => { element.querySelector('button').click(); return []; },
  // Out of the page for longer than a step (its timer stops), then put back by a script.
  away: async (element) => {
    const place = element.parentNode, next = element.nextSibling;
    element.remove();
    await new Promise((done) => setTimeout(done, 3 * Number(element.dataset.delay) + 100));
    place.insertBefore(element, next);
    return [];
  },
  // A page opened under prefers-reduced-motion shows the text from its start.
  fromTheStart: (element) => {
    const field = element.querySelector('input');
    return field.value === field.defaultValue ? [] : [`the field shows ${JSON.stringify(field.value)}`];
  },
};

export async function check({ page, root, browser, testCase, reducedMotion }) {
  const settings = settingsOf(testCase.args);
  const text = settings.txtText || '';
  // The button's texts: the case's own, else the script's English ones.
  const pause = settings.txtPauseLabel || 'Pause', play = settings.txtPlayLabel || 'Play';
  const runOn = async (element, name, when) => {
    const problems = await element.evaluate(steps[name], { text, pause, play });
    if (problems.length)
      throw new Error(`${when}: ${problems.join('; ')}`);
  };
  const run = (name, when) => runOn(root, name, when);
  if (reducedMotion) {
    await run('fromTheStart', 'opened under prefers-reduced-motion');
    await run('still', 'opened under prefers-reduced-motion');
    await run('click', 'play under prefers-reduced-motion');
    await run('moving', 'played under prefers-reduced-motion');
    return;
  }
  await run('start', 'scrolling');
  await run('click', 'pause');
  await run('still', 'paused');
  await run('click', 'play');
  await run('moving', 'played again');
  await run('away', 'taken out of the page');
  await run('moving', 'put back in the page');
  // Following a change of the preference needs its emulation, which only Chromium's puppeteer
  // has; a page opened under it is the harness's reduced-motion loading, in both browsers.
  if (browser === 'firefox')
    return;
  await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
  try {
    await run('still', 'once the reader asks for reduced motion');
  } finally {
    await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'no-preference' }]);
  }
  await run('moving', 'once motion is allowed again');
}
