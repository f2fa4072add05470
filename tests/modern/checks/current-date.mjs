// Current Date: the reader's date when the page was read, in the page's language, in the
// author's format with the author's separator, in a <time> as precise as the text. The page's
// clock is pinned at Monday 4 March 2030.

const NAMES = {
  'en-US': { full: 'Monday, March 4, 2030', month: 'March', weekday: 'Monday' },
  de: { full: 'Montag, 4. März 2030', month: 'März', weekday: 'Montag' },
};
// Each format's fields, by its number in the list.
const FORMATS = ['full', 'm-d-yy', 'd-m-yy', 'm-d-yyyy', 'd-m-yyyy', 'd-month-yyyy', 'weekday', 'month', 'm', 'd', 'yyyy'];

function setting(args, name, fallback) {
  const arg = args.find((a) => a.startsWith(name + '='));
  return arg === undefined ? fallback : arg.slice(name.length + 1);
}

// A loading that runs no script leaves the markup as the snippet writes it.
const withoutScript = (loading) => /no-?script|without-script|scripts?-off|javascript-off/i.test(loading || '');

async function checkEmpty(root, what) {
  const markup = await root.evaluate((element) => element.innerHTML);
  if (markup !== '')
    throw new Error(`without script ${what} shows ${JSON.stringify(markup)}`);
}

export async function check({ root, loading, testCase }) {
  if (withoutScript(loading))
    return checkEmpty(root, 'the date');
  const names = NAMES[testCase.lang || 'en-US'];
  const format = FORMATS[Number(setting(testCase.args, 'cmbFormat', '#0').slice(1))];
  const separator = setting(testCase.args, 'txtSeparator', '/');
  const values = { m: '3', d: '4', yy: '30', yyyy: '2030', month: names.month, weekday: names.weekday };
  const text = format === 'full' ? names.full : format.split('-').map((field) => values[field]).join(separator);
  const fields = format.split('-');
  const datetime = format === 'full' || fields.includes('d') || fields.includes('weekday') ? '2030-03-04'
    : fields.includes('m') || fields.includes('month') ? '2030-03' : '2030';
  const shown = await root.evaluate((element) => {
    const time = element.querySelector('time');
    return { text: element.textContent, datetime: time && time.getAttribute('datetime'), children: element.children.length };
  });
  if (shown.text !== text)
    throw new Error(`the date reads ${JSON.stringify(shown.text)}, not ${JSON.stringify(text)}`);
  if (shown.children !== 1 || shown.datetime !== datetime)
    throw new Error(`the date's <time> has the datetime ${shown.datetime}, not ${datetime}`);
}
