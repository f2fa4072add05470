// What every effect's script shares. An effect is started once for each element that carries
// its name in data-caprello, whichever script reaches the element first: the snippet's own
// inline script or the shared caprello-effects.js. Nothing is left in the page's globals.
const started = Symbol.for('caprello.started');
const effects = new Map();
const effect = (name, start) => effects.set(name, start);

// A button (type "button") in the element's document that runs action when pressed. It shows
// the image src with alt as its text, without a button's frame as an image link shows it, or
// else the text.
const makeButton = (element, action, { text, src, alt }) => {
  const button = element.ownerDocument.createElement('button');
  button.type = 'button';
  if (src === undefined) {
    button.textContent = text;
  } else {
    const image = element.ownerDocument.createElement('img');
    image.src = src;
    image.alt = alt;
    button.style.border = '0';
    button.style.padding = '0';
    button.style.background = 'none';
    button.style.cursor = 'pointer';
    button.append(image);
  }
  button.addEventListener('click', action);
  return button;
};

// Starts every effect element at or below root that no script has started yet.
const startEffects = (root) => {
  for (const [name, start] of effects) {
    const selector = '[data-caprello="' + name + '"]';
    const elements = Array.from(root.querySelectorAll(selector));
    if (root.matches && root.matches(selector))
      elements.unshift(root);
    for (const element of elements) {
      if (element[started])
        continue;
      element[started] = true;
      start(element);
    }
  }
};

// The language the element is written in (its own or an ancestor's lang), else the reader's;
// a lang that is no language tag (such as "en_US", which Intl refuses) counts as none.
const languageOf = (element) => {
  const marked = element.closest('[lang]');
  if (!marked || !marked.lang)
    return undefined;
  try {
    return Intl.getCanonicalLocales(marked.lang)[0];
  } catch {
    return undefined;
  }
};

// Whether the reader asked for as little motion as possible.
const reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)');

// The number without a leading zero, in the Latin, Arabic, Persian or Devanagari digits.
const withoutLeadingZero = (number) => number.replace(/^[0\u0660\u06f0\u0966](?=\p{Nd})/u, '');

// The dates and times: the time of day in the element's language as the clock and the
// current time write it, the hour without a leading zero, minutes and seconds in two digits,
// the separator (else the language's own) between them and plain blanks for narrow ones:
// "9:05:06 AM" and "9:05:06" in en-US. hours is "12" or "24"; gives a function of the date.
const timeOfDay = (element, hours, separator) => {
  const format = new Intl.DateTimeFormat(languageOf(element), {
    hour: 'numeric',
    minute: '2-digit',
    second: '2-digit',
    hourCycle: hours === '24' ? 'h23' : 'h12',
  });
  const fields = ['hour', 'minute', 'second'];
  const between = (parts, i) => i > 0 && i + 1 < parts.length &&
    fields.includes(parts[i - 1].type) && fields.includes(parts[i + 1].type);
  return (date) => format.formatToParts(date).map((part, i, parts) => {
    if (part.type === 'hour')
      return withoutLeadingZero(part.value);
    if (separator !== undefined && part.type === 'literal' && between(parts, i))
      return separator;
    return part.value.replace(/\u202f/g, ' ');
  }).join('');
};

// The date's local date and time as the datetime attribute writes them: "2030-03-04T09:05:06";
// its first 10 characters are the date, 7 the month, 4 the year, its last 8 the time.
const isoOf = (date) => {
  const two = (n) => String(n).padStart(2, '0');
  return String(date.getFullYear()).padStart(4, '0') + '-' + two(date.getMonth() + 1) + '-' +
    two(date.getDate()) + 'T' + two(date.getHours()) + ':' + two(date.getMinutes()) + ':' + two(date.getSeconds());
};

// Shows the text in the slot as a <time> element with that datetime.
const showTime = (slot, datetime, text) => {
  const time = slot.ownerDocument.createElement('time');
  time.setAttribute('datetime', datetime);
  time.textContent = text;
  slot.replaceChildren(time);
};

// Shows in the slot when the page was last changed, read from document.lastModified
// ("03/04/2030 09:05:06") and written in the element's language with two-digit fields and a
// four-digit year: the same text in en-US. A value of another shape is shown as it is.
const showLastModified = (element, slot) => {
  const given = slot.ownerDocument.lastModified;
  const fields = /^(\d\d)\/(\d\d)\/(\d{4}) (\d\d):(\d\d):(\d\d)$/.exec(given);
  if (!fields) {
    slot.textContent = given;
    return;
  }
  const [month, day, year, hour, minute, second] = fields.slice(1).map(Number);
  const date = new Date(year, month - 1, day, hour, minute, second);
  const language = languageOf(element);
  const dayText = new Intl.DateTimeFormat(language, { year: 'numeric', month: '2-digit', day: '2-digit' });
  const timeText = new Intl.DateTimeFormat(language, { hour: '2-digit', minute: '2-digit', second: '2-digit', hourCycle: 'h23' });
  showTime(slot, isoOf(date), dayText.format(date) + ' ' + timeText.format(date));
};
