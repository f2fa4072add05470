// Pop-Up Window: the element's link opens its page in a window of its own, named by the link's
// target, with the window features of data-features (its size, position and bars), when the
// reader clicks it: no browser opens a pop-up window otherwise. A page of another origin gets
// no hold on this one (noopener); one of this origin keeps its opener, and a second click
// loads the page into the same window again. With data-activation "button" a button takes the
// link's place. Without script the link opens the page in a new window of the browser's size.
effect('pop-up-window', (element) => {
  const link = element.querySelector('a[href]');
  if (!link)
    return;
  const view = element.ownerDocument.defaultView;
  const sameOrigin = () => {
    try {
      return new URL(link.href).origin === view.location.origin;
    } catch {
      return false;
    }
  };
  const open = () => {
    view.open(link.href, link.target, element.dataset.features + (sameOrigin() ? '' : ',noopener'));
  };
  if (element.dataset.activation === 'button') {
    link.replaceWith(makeButton(element, open, { text: link.textContent }));
    return;
  }
  link.addEventListener('click', (event) => {
    // A click that asks for a tab or a window of the reader's own is the browser's.
    if (event.button !== 0 || event.ctrlKey || event.metaKey || event.shiftKey || event.altKey)
      return;
    event.preventDefault();
    open();
  });
});
