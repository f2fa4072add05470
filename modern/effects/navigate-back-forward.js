// Navigate Back/Forward: a button that goes one step back (data-direction "back") or forward
// ("forward") through the reader's history, showing data-caption, or the image data-image with
// data-alt as its text. The script makes it, so that without script no dead control shows.
effect('navigate-back-forward', (element) => {
  const data = element.dataset;
  const step = data.direction === 'back' ? -1 : 1;
  const history = element.ownerDocument.defaultView.history;
  element.append(makeButton(element, () => history.go(step), { text: data.caption, src: data.image, alt: data.alt }));
});
