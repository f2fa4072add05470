// Jump List: the element's links become one drop-down list, named by data-label, with the
// header data-header first (it goes nowhere) when there is one, and the control that goes to
// the chosen page: a button showing data-caption (data-go "button") or the image data-image
// with data-alt as its text ("image"). With data-go "change" a choice made with the pointer
// goes at once. Enter in the list goes in every kind; a key that moves through the list goes
// nowhere, so that a keyboard reader can read the list. The chosen page opens as its link
// says (its target), through the link itself. Without script the links stay as they are.
effect('jump-list', (element) => {
  const data = element.dataset;
  const document = element.ownerDocument;
  const links = Array.from(element.querySelectorAll('a[href]'));
  const select = document.createElement('select');
  select.setAttribute('aria-label', data.label);
  const option = (text) => {
    const made = document.createElement('option');
    made.textContent = text;
    return made;
  };
  const headed = data.header !== undefined;
  if (headed)
    select.append(option(data.header));
  for (const link of links) {
    select.append(option(link.textContent));
    link.hidden = true;
  }
  const go = () => {
    const link = links[select.selectedIndex - (headed ? 1 : 0)];
    if (link)
      link.click();
  };
  // Whether the choice was last moved with a key rather than the pointer.
  let byKey = false;
  select.addEventListener('keydown', (event) => {
    byKey = true;
    if (event.key === 'Enter') {
      event.preventDefault();
      go();
    }
  });
  select.addEventListener('pointerdown', () => {
    byKey = false;
  });
  if (data.go === 'change') {
    select.addEventListener('change', () => {
      if (!byKey)
        go();
    });
    element.replaceChildren(...links, select);
    return;
  }
  const button = makeButton(element, go, data.go === 'image' ? { src: data.image, alt: data.alt } : { text: data.caption });
  element.replaceChildren(...links, select, ' ', button);
});
