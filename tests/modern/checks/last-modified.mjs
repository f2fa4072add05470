// Last Modified: the page's last change as document.lastModified gives it, in the page's
// language, in a <time> whose datetime is that moment. A page served without a date of its
// own gives the time it is read as its last change, so a moment up to two minutes before
// the page's document.lastModified now is accepted too.

// How each language of the cases writes the moment: the fields in the order they stand.
const SHAPES = {
  'en-US': { pattern: /^(\d\d)\/(\d\d)\/(\d{4}) (\d\d):(\d\d):(\d\d)$/, order: ['month', 'day', 'year'] },
  de: { pattern: /^(\d\d)\.(\d\d)\.(\d{4}) (\d\d):(\d\d):(\d\d)$/, order: ['day', 'month', 'year'] },
};

// The moment the text gives, with its ISO form; none for text of another shape.
function momentOf(text, shape) {
  const match = shape.pattern.exec(text);
  if (!match)
    return null;
  const fields = {};
  shape.order.forEach((name, i) => { fields[name] = match[i + 1]; });
  const [hour, minute, second] = match.slice(4);
  return {
    iso: `${fields.year}-${fields.month}-${fields.day}T${hour}:${minute}:${second}`,
    time: new Date(+fields.year, fields.month - 1, +fields.day, +hour, +minute, +second).getTime(),
  };
}

// Checks one fact's element: its text, the <time> within it.
export async function checkLastModified(page, slot, lang) {
  const shown = await slot.evaluate((element) => {
    const time = element.querySelector('time');
    return { text: element.textContent, datetime: time && time.getAttribute('datetime'), children: element.children.length };
  });
  const given = await page.evaluate(() => document.lastModified);
  const english = momentOf(given, SHAPES['en-US']);
  const moment = momentOf(shown.text, SHAPES[lang]);
  if (!english)
    throw new Error(`the page's document.lastModified is ${JSON.stringify(given)}`);
  if (!moment)
    throw new Error(`the last change reads ${JSON.stringify(shown.text)}, not as ${given} is written in ${lang}`);
  const before = english.time - moment.time;
  if (before < 0 || before > 120000)
    throw new Error(`the last change reads ${shown.text}, the page's document.lastModified is ${given}`);
  if (lang === 'en-US' && before === 0 && shown.text !== given)
    throw new Error(`the last change reads ${shown.text}, not ${given}`);
  if (shown.children !== 1 || shown.datetime !== moment.iso)
    throw new Error(`the last change's <time> has the datetime ${shown.datetime}, not ${moment.iso}`);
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
    return checkEmpty(root, 'the last change');
  await checkLastModified(page, root, testCase.lang || 'en-US');
}
