// Current Time: the time at which the page was read, once. data-hours is "12" (with AM or
// PM) or "24", data-separator stands between hours, minutes and seconds: "9:05:06 AM" and
// "9:05:06" in en-US with ":", as the classic snippet writes them.
effect('current-time', (element) => {
  const now = new Date();
  showTime(element, isoOf(now).slice(11), timeOfDay(element, element.dataset.hours, element.dataset.separator)(now));
});
