// Advanced Color Fade: each letter of the reader (grapheme cluster) shows in the colour the
// classic script's methods give the character at its place (the same as a FONT element of
// that colour shows), each at least 4.5:1 against the page's background; the whole text
// stands once for screen readers, the coloured letters are hidden from them.

const settingsOf = (args) => Object.fromEntries(args.map((arg) => [arg.slice(0, arg.indexOf('=')), arg.slice(arg.indexOf('=') + 1)]));

const METHODS = ['Pure', 'None', 'Fade In', 'Fade Out', 'Sine', 'Cosine', 'Double Sine', 'Double Cosine'];
const methodOf = (value) => (value === undefined ? 0 : value.startsWith('#') ? Number(value.slice(1)) : METHODS.indexOf(value));

export async function check({ root, testCase }) {
  const given = settingsOf(testCase.args);
  const settings = {
    text: given.txtText || '',
    methods: [given.cmbRedMethod, given.cmbGreenMethod, given.cmbBlueMethod].map(methodOf),
    brightness: given.optDark === '1' ? 80 : 200,
    background: given.clrBackground || '#FFFFFF',
  };
  const problems = await root.evaluate((element, settings) => {
    const problems = [];
    // The page reads a CR LF or a CR in its source as an LF.
    const text = settings.text.replace(/\r\n?/g, '\n');
    // The classic toHex and nextColor, step by step.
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
    const nextColor = (i, method, length, brightness) => {
      const stepping = brightness / length;
      return [255, 0, stepping * i, 255 - stepping * i, 255 * Math.sin(i / (length / 3.14)),
        255 * Math.abs(Math.cos(i / (length / 3.14))), 255 * Math.abs(Math.sin(i / (length / 6.28))),
        255 * Math.abs(Math.cos(i / (length / 6.28)))][method];
    };
    const letters = Array.from(new Intl.Segmenter('en', { granularity: 'grapheme' }).segment(text), (s) => s.segment);
    const length = letters.length + 1;
    const expected = letters.map((_, k) => '#' + settings.methods.map((m) => toHex(nextColor(k + 1, m, length, settings.brightness))).join(''));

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

    const channels = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
    const luminance = (rgb) => {
      const [r, g, b] = rgb.map((v) => { const c = v / 255; return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4; });
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const background = luminance(channels(settings.background));
    spans.forEach((span, k) => {
      const font = document.createElement('font');
      font.setAttribute('color', expected[k]);
      span.parentNode.insertBefore(font, span);
      const classic = getComputedStyle(font).color;
      font.remove();
      const colour = getComputedStyle(span).color;
      if (colour !== classic)
        problems.push(`letter ${k + 1} ${JSON.stringify(span.textContent)} is ${colour}, the classic ${classic} (${expected[k]})`);
      const l = luminance(colour.match(/\d+/g).slice(0, 3).map(Number));
      const ratio = (Math.max(l, background) + 0.05) / (Math.min(l, background) + 0.05);
      if (span.textContent.trim() !== '' && ratio < 4.5)
        problems.push(`letter ${k + 1} ${JSON.stringify(span.textContent)} has ${ratio.toFixed(2)}:1 contrast`);
    });
    return problems;
  }, settings);
  if (problems.length)
    throw new Error(problems.join('; '));
}
