// Color Fade: each letter of the reader (grapheme cluster) shows in the colour the classic
// script gives the character at its place (the same as a FONT element of that colour shows),
// each at least 4.5:1 against the page's background; the whole text stands once for screen
// readers, the coloured letters are hidden from them.

const settingsOf = (args) => Object.fromEntries(args.map((arg) => [arg.slice(0, arg.indexOf('=')), arg.slice(arg.indexOf('=') + 1)]));

export async function check({ root, testCase }) {
  const settings = { txtText: '', clrStartColor: '#FFFFFF', clrEndColor: '#000000', clrBackground: '#FFFFFF', ...settingsOf(testCase.args) };
  const problems = await root.evaluate((element, settings) => {
    const problems = [];
    // The page reads a CR LF or a CR in its source as an LF.
    const text = settings.txtText.replace(/\r\n?/g, '\n');
    const channels = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
    // The classic toHex, step by step.
    const toHex = (decimal) => {
      const digits = '0123456789ABCDEF';
      let sixteens = decimal / 16;
      if (sixteens < 1) sixteens = 0;
      sixteens = parseInt(String(sixteens).substring(0, 2), 10);
      let ones = decimal - sixteens * 16;
      if (ones < 1) ones = 0;
      ones = parseInt(String(ones).substring(0, 2), 10);
      return digits[sixteens] + digits[ones];
    };
    const letters = Array.from(new Intl.Segmenter('en', { granularity: 'grapheme' }).segment(text), (s) => s.segment);
    const start = channels(settings.clrStartColor), end = channels(settings.clrEndColor);
    const steps = letters.length + 1;
    const expected = letters.map((_, k) => '#' + [0, 1, 2].map((c) => toHex(start[c] + (k + 1) * ((end[c] - start[c]) / steps))).join(''));

    const [copy, shown] = element.children;
    if (!copy || copy.textContent !== text)
      problems.push(`the screen readers' copy reads ${JSON.stringify(copy && copy.textContent)}, not the text`);
    if (copy && (copy.getBoundingClientRect().width > 1 || getComputedStyle(copy).display === 'none'))
      problems.push("the screen readers' copy shows, or is taken from them");
    if (!shown || shown.getAttribute('aria-hidden') !== 'true')
      problems.push('the coloured letters are not hidden from screen readers');
    const spans = shown ? Array.from(shown.children) : [];
    if (spans.map((span) => span.textContent).join('\u0000') !== letters.join('\u0000'))
      problems.push(`the letters are ${JSON.stringify(spans.map((s) => s.textContent))}, not the text's grapheme clusters`);

    const luminance = (rgb) => {
      const [r, g, b] = rgb.map((v) => { const c = v / 255; return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4; });
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const background = luminance(channels(settings.clrBackground));
    spans.forEach((span, k) => {
      // What the classic FONT element of this colour shows, beside the letter.
      const font = document.createElement('font');
      font.setAttribute('color', '#' + expected[k].slice(1));
      span.parentNode.insertBefore(font, span);
      const classic = getComputedStyle(font).color;
      font.remove();
      const colour = getComputedStyle(span).color;
      if (colour !== classic)
        problems.push(`letter ${k + 1} ${JSON.stringify(span.textContent)} is ${colour}, the classic ${classic} (${expected[k]})`);
      const rgb = colour.match(/\d+/g).slice(0, 3).map(Number);
      const l = luminance(rgb);
      const ratio = (Math.max(l, background) + 0.05) / (Math.min(l, background) + 0.05);
      if (span.textContent.trim() !== '' && ratio < 4.5)
        problems.push(`letter ${k + 1} ${JSON.stringify(span.textContent)} has ${ratio.toFixed(2)}:1 contrast`);
    });
    return problems;
  }, settings);
  if (problems.length)
    throw new Error(problems.join('; '));
}
