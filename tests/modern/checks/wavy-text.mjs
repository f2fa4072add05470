// Wavy Text: each letter of the reader (grapheme cluster) whole, in the font size the classic
// script gives the character at its place (the same as a FONT element of that size shows
// beside it); nothing moves; the whole text stands once for screen readers, the sized letters
// are hidden from them.

const settingsOf = (args) => Object.fromEntries(args.map((arg) => [arg.slice(0, arg.indexOf('=')), arg.slice(arg.indexOf('=') + 1)]));

const STYLES = ['Wavy', 'Fat Middle', 'Skinny Middle'];

export async function check({ root, testCase }) {
  const given = settingsOf(testCase.args);
  const style = given.cmbStyle === undefined ? 0 : given.cmbStyle.startsWith('#') ? Number(given.cmbStyle.slice(1)) : STYLES.indexOf(given.cmbStyle);
  const problems = await root.evaluate((element, typed, method) => {
    const problems = [];
    // The page reads a CR LF or a CR in its source as an LF.
    const text = typed.replace(/\r\n?/g, '\n');
    // The classic getNextSize.
    const getNextSize = (i, method, textLength) => {
      if (method === 0) {
        while (i > 12) i = i - 12;
        if (i <= 7) return i;
        return [6, 5, 4, 3, 2][i - 8];
      }
      if (method === 1) return 7 * Math.sin(i / (textLength / 3.14));
      return 7 * Math.abs(Math.cos(i / (textLength / 3.14)));
    };
    const letters = Array.from(new Intl.Segmenter('en', { granularity: 'grapheme' }).segment(text), (s) => s.segment);
    const steps = letters.length + 1;

    const [copy, shown] = element.children;
    if (!copy || copy.textContent !== text)
      problems.push(`the screen readers' copy reads ${JSON.stringify(copy && copy.textContent)}, not the text`);
    if (copy && (copy.getBoundingClientRect().width > 1 || getComputedStyle(copy).display === 'none'))
      problems.push("the screen readers' copy shows, or is taken from them");
    if (!shown || shown.getAttribute('aria-hidden') !== 'true')
      problems.push('the sized letters are not hidden from screen readers');
    const spans = shown ? Array.from(shown.children) : [];
    if (spans.map((span) => span.textContent).join('\u0000') !== letters.join('\u0000'))
      problems.push(`the letters are ${JSON.stringify(spans.map((s) => s.textContent))}, not the text's grapheme clusters`);
    spans.forEach((span, k) => {
      const font = document.createElement('font');
      font.setAttribute('size', String(getNextSize(k + 1, method, steps)));
      span.parentNode.insertBefore(font, span);
      const classic = getComputedStyle(font).fontSize;
      font.remove();
      const size = getComputedStyle(span).fontSize;
      if (size !== classic)
        problems.push(`letter ${k + 1} ${JSON.stringify(span.textContent)} is ${size}, the classic ${classic}`);
    });
    if (element.getAnimations({ subtree: true }).length)
      problems.push('something moves');
    return problems;
  }, given.txtText || '', style);
  if (problems.length)
    throw new Error(problems.join('; '));
}
