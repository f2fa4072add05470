// What the checks run inside the page: each function is handed to page.evaluate or to an
// element handle's evaluate, so it may use nothing from outside its own body.

// Run before any script of every document: remembers the window's own names (to find the
// globals an effect adds) and turns every content security policy violation into a console
// error, so that both browsers report it the same way.
export function watchPage() {
  Object.defineProperty(window, Symbol.for('caprello.checks.names'), { value: Object.getOwnPropertyNames(window) });
  document.addEventListener('securitypolicyviolation', (event) => {
    console.error(`content security policy violation: ${event.violatedDirective} blocked ${event.blockedURI || 'a script'}` +
      (event.sourceFile ? ` (${event.sourceFile}:${event.lineNumber})` : ''));
  });
}

// The names the page's scripts added to the window since it started.
// Puppeteer's own ARIA query handlers, which it adds to a page once a check has used them, are
// not the page's.
export function addedGlobals() {
  const before = new Set(window[Symbol.for('caprello.checks.names')] || []);
  const puppeteer = new Set(['__ariaQuerySelector', '__ariaQuerySelectorAll']);
  return Object.getOwnPropertyNames(window).filter((name) => !before.has(name) && !puppeteer.has(name));
}

// The document as it stands: HTML, or XML for a page served as XHTML.
export function serializeDocument() {
  if (document.contentType === 'application/xhtml+xml')
    return new XMLSerializer().serializeToString(document);
  return '<!DOCTYPE html>\n' + document.documentElement.outerHTML + '\n';
}

// Whether an XHTML page failed to parse (the browsers show a parser error in its place).
export function parseErrorText() {
  const error = document.getElementsByTagNameNS('*', 'parsererror')[0] ||
    (document.documentElement.localName === 'parsererror' ? document.documentElement : null);
  return error ? error.textContent.trim().slice(0, 300) : null;
}

// The contrast of every piece of text the effect shows against what is behind it: for each
// element that holds visible text (and each select and input, whose text the browser draws),
// its computed colour over the backgrounds of it and its ancestors, composed down from the
// canvas (white), as WCAG's relative luminance ratio. [{text, ratio, colour, background}]
export function textContrasts(root) {
  const parse = (value) => {
    const m = /^rgba?\(\s*([\d.]+)[,\s]+([\d.]+)[,\s]+([\d.]+)(?:\s*[,/]\s*([\d.]+%?))?\s*\)$/.exec(value);
    if (!m) throw new Error(`a colour the contrast check cannot read: ${value}`);
    let alpha = m[4] === undefined ? 1 : parseFloat(m[4]);
    if (m[4] && m[4].endsWith('%')) alpha /= 100;
    return [parseFloat(m[1]), parseFloat(m[2]), parseFloat(m[3]), alpha];
  };
  const over = (top, bottom) => [0, 1, 2].map((i) => top[i] * top[3] + bottom[i] * (1 - top[3])).concat(1);
  const luminance = (rgb) => {
    const c = rgb.slice(0, 3).map((v) => {
      const s = v / 255;
      return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
  };
  const hex = (rgb) => '#' + rgb.slice(0, 3).map((v) => Math.round(v).toString(16).padStart(2, '0')).join('');
  const backgroundOf = (element) => {
    const chain = [];
    for (let e = element; e && e.nodeType === 1; e = e.parentElement) chain.unshift(e);
    let colour = [255, 255, 255, 1];
    for (const e of chain) colour = over(parse(getComputedStyle(e).backgroundColor), colour);
    return colour;
  };
  const visible = (element) => element.getClientRects().length > 0 && getComputedStyle(element).visibility === 'visible';
  const elements = new Set();
  const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  for (let node = walker.currentNode; node; node = walker.nextNode()) {
    if (node.nodeType !== 3 || !node.data.trim()) continue;
    const parent = node.parentElement;
    if (!parent || parent.closest('script, style, option, optgroup, template')) continue;
    if (visible(parent)) elements.add(parent);
  }
  for (const control of [root, ...root.querySelectorAll('select, input')])
    if (control.matches('select, input:not([type=hidden])') && visible(control)) elements.add(control);
  return Array.from(elements, (element) => {
    const background = backgroundOf(element);
    const colour = over(parse(getComputedStyle(element).color), background);
    const [a, b] = [luminance(colour), luminance(background)].sort((x, y) => y - x);
    const text = element.matches('select') ? element.options[element.selectedIndex]?.text || ''
      : element.matches('input') ? element.value : Array.from(element.childNodes).filter((n) => n.nodeType === 3).map((n) => n.data).join('');
    return { text: text.trim().slice(0, 40), ratio: (a + 0.05) / (b + 0.05), colour: hex(colour), background: hex(background) };
  });
}

// axe-core over the document (its script already run in the page): its violations, in words.
export async function axeViolations(options) {
  const result = await window.axe.run(document, { resultTypes: ['violations'], ...options });
  return result.violations.map((v) => `${v.id} (${v.impact}): ${v.help}; ` +
    v.nodes.slice(0, 3).map((n) => n.target.join(' ') + (n.failureSummary ? ' - ' + n.failureSummary.replace(/\s+/g, ' ') : '')).join('; '));
}
