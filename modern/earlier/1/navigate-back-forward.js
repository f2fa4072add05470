// Navigate Back/Forward: a button that goes one step back through the reader's history, and
// one that goes a step forward, for each direction the element names: showing its caption
// (data-back-caption, data-forward-caption) or its image (data-back-image with data-back-alt
// as its text, data-forward-image with data-forward-alt). The script makes them, so that
// without script no dead control shows.
effect('navigate-back-forward', (element) => {
  const data = element.dataset;
  const history = element.ownerDocument.defaultView.history;
  const buttons = [];
  for (const [direction, step] of [['back', -1], ['forward', 1]]) {
    const text = data[direction + 'Caption'];
    const src = data[direction + 'Image'];
    if (text === undefined && src === undefined)
      continue;
    if (buttons.length > 0)
      buttons.push(' ');
    buttons.push(makeButton(element, () => history.go(step), { text, src, alt: data[direction + 'Alt'] }));
  }
  element.append(...buttons);
});
