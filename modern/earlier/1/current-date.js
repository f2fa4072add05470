// Current Date: the reader's date when the page is read, once. data-format is "full" (in
// en-US "Monday, March 4, 2030") or fields between hyphens, written with data-separator
// between them in that order: m and d the month's and day's numbers, yy and yyyy the year in
// two or four digits, month and weekday their names ("3/4/30", "4/March/2030", "Monday"),
// each in the page's language: its digits without a leading zero, as the classic writes
// them, and its names as they stand in a date (or alone, for a name alone).
effect('current-date', (element) => {
  const now = new Date();
  const language = languageOf(element);
  const formatted = (options) => new Intl.DateTimeFormat(language, options).format(now);
  const partOf = (options, type) => {
    const part = new Intl.DateTimeFormat(language, options).formatToParts(now).find((p) => p.type === type);
    return part ? part.value : '';
  };
  const numbers = { year: 'numeric', month: 'numeric', day: 'numeric' };
  const number = (type) => withoutLeadingZero(partOf(numbers, type));
  const format = element.dataset.format || '';
  const fields = format.split('-');
  const field = {
    m: () => number('month'),
    d: () => number('day'),
    yy: () => partOf({ ...numbers, year: '2-digit' }, 'year'),
    yyyy: () => partOf(numbers, 'year'),
    month: () => fields.length > 1 ? partOf({ ...numbers, month: 'long' }, 'month') : formatted({ month: 'long' }),
    weekday: () => formatted({ weekday: 'long' }),
  };
  let text;
  if (format === 'full')
    text = formatted({ weekday: 'long', year: 'numeric', month: 'long', day: 'numeric' });
  else if (fields.every((name) => Object.hasOwn(field, name)))
    text = fields.map((name) => field[name]()).join(element.dataset.separator || '');
  else
    return;
  // The datetime as precise as the text: a day, a month or a year.
  const shown = (names) => format === 'full' || fields.some((name) => names.includes(name));
  const length = shown(['d', 'weekday']) ? 10 : shown(['m', 'month']) ? 7 : 4;
  showTime(element, isoOf(now).slice(0, length), text);
});
