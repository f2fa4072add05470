// Clock: the reader's time, shown again at the start of every second while the element is in
// the page, and at once when a script puts it back. data-hours is "12" (with AM or PM) or
// "24"; in en-US the text reads "1:05:09 PM" and "13:05:09", the hour without a leading zero,
// as the classic clock writes it.
effect('clock', (element) => {
  const text = timeOfDay(element, element.dataset.hours);
  const show = () => {
    if (!element.isConnected) {
      whenBack(element, show);
      return;
    }
    const now = new Date();
    element.textContent = text(now);
    setTimeout(show, 1000 - now.getMilliseconds());
  };
  show();
});
