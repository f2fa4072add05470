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

// The language the element is written in (its own or an ancestor's lang), else the reader's.
const languageOf = (element) => {
  const marked = element.closest('[lang]');
  return marked && marked.lang ? marked.lang : undefined;
};

// Whether the reader asked for as little motion as possible.
const reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)');
