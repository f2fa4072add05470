// Clock: the reader's time, shown again at the start of every second while the element is in
// the page. data-hours is "12" (with AM or PM) or "24"; in en-US the text reads "1:05:09 PM"
// and "13:05:09", the hour without a leading zero, as the classic clock writes it.
effect('clock', (element) => {
  const format = new Intl.DateTimeFormat(languageOf(element), {
    hour: 'numeric',
    minute: '2-digit',
    second: '2-digit',
    hourCycle: element.dataset.hours === '24' ? 'h23' : 'h12',
  });
  const text = (now) => format.formatToParts(now)
    .map((part) => part.type === 'hour' ? part.value.replace(/^0(?=\d)/, '') : part.value.replace(/\u202f/g, ' '))
    .join('');
  const show = () => {
    if (!element.isConnected)
      return;
    const now = new Date();
    element.textContent = text(now);
    setTimeout(show, 1000 - now.getMilliseconds());
  };
  show();
});
