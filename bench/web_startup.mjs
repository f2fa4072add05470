// Start-up and live-preview figures of the web edition, in headless Chromium from file://.
//
//   node bench/web_startup.mjs [WEB-DIR] [RUNS] [--slow RATE]
//                  (default build/caprello/web, 20 runs; --slow 4 runs the processor four times slower)
//
// Time from navigation start to the first wizard's form usable (Text Scroll: drawn and taking
// typing, which may be before the module is ready) against a yardstick: a page holding the
// same form, drawn by the same style sheet, without the module or any script (its
// DOMContentLoaded, which comes before its style sheet has loaded); and the first paint of
// each (the form on the screen, styled). Then how much
// later the first snippet is in its box (the module ready and its form model attached) and
// the first preview shown. Then the live preview: the time from a redraw's start (once typing
// has settled) to the snippet shown in the frame. --slow throttles the processor of every
// page (Chromium's Emulation.setCPUThrottlingRate).

import { mkdtempSync, readFileSync, rmSync, writeFileSync, copyFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { cpus } from 'node:os';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { loadModules, launchBrowser } from '../tests/web/browsers.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const options = process.argv.slice(2);
const slowAt = options.indexOf('--slow');
const slow = slowAt >= 0 ? Number(options.splice(slowAt, 2)[1]) : 1;
const webDir = resolve(options[0] || join(here, '..', 'build', 'caprello', 'web'));
const runs = Number(options[1] || 20);
// A fresh tab, its processor slowed when asked.
async function newPage(browser) {
  const page = await browser.newPage();
  if (slow !== 1) await (await page.createCDPSession()).send('Emulation.setCPUThrottlingRate', { rate: slow });
  return page;
}
const median = list => { const s = [...list].sort((a, b) => a - b); return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2; };

const browser = await launchBrowser('chromium', await loadModules());
const scratch = mkdtempSync(join(tmpdir(), 'caprello-web-bench-'));
try {
  const wizardUrl = pathToFileURL(join(webDir, 'index.html')).href + '#TEXTSCROLL';

  // The yardstick: the wizard's drawn form, saved as a static page beside the style sheet.
  let page = await browser.newPage();
  await page.goto(wizardUrl);
  await page.waitForSelector('.cap-wizard:not([aria-busy])');
  const form = await page.$eval('#app', e => e.innerHTML);
  await page.close();
  copyFileSync(join(webDir, 'caprello.css'), join(scratch, 'caprello.css'));
  writeFileSync(join(scratch, 'index.html'), '<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>Yardstick</title>' +
    '<link rel="stylesheet" href="caprello.css"></head><body><main id="app">' + form.replace(/<iframe[^>]*><\/iframe>/, '') + '</main></body></html>');
  const yardstickUrl = pathToFileURL(join(scratch, 'index.html')).href;

  const caprello = [], yardstick = [], snippet = [], preview = [], painted = [], yardstickPainted = [];
  const firstPaint = () => new Promise(resolve => {
    const seen = () => performance.getEntriesByName('first-contentful-paint')[0];
    if (seen()) return resolve(seen().startTime);
    new PerformanceObserver(() => { if (seen()) resolve(seen().startTime); }).observe({ type: 'paint', buffered: true });
  });
  const mark = name => performance.getEntriesByName(name).length ? performance.getEntriesByName(name)[0].startTime : null;
  for (let i = 0; i < runs; ++i) {
    page = await newPage(browser);
    await page.goto(wizardUrl, { waitUntil: 'load' });
    await page.waitForFunction(() => ['caprello-wizard-usable', 'caprello-first-snippet', 'caprello-first-preview']
      .every(n => performance.getEntriesByName(n).length), { timeout: 60000 });
    const [usable, first, shown] = await page.evaluate(`[${['caprello-wizard-usable', 'caprello-first-snippet', 'caprello-first-preview']
      .map(n => `(${mark})(${JSON.stringify(n)})`).join(',')}]`);
    caprello.push(usable);
    painted.push(await page.evaluate(firstPaint));
    snippet.push(first - usable);
    preview.push(shown - usable);
    await page.close();
    page = await newPage(browser);
    await page.goto(yardstickUrl, { waitUntil: 'load' });
    yardstick.push(await page.evaluate(() => performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd));
    yardstickPainted.push(await page.evaluate(firstPaint));
    await page.close();
  }

  // Live preview: type, let it settle, read how long the redraw took.
  page = await newPage(browser);
  await page.goto(wizardUrl);
  await page.waitForSelector('.cap-wizard:not([aria-busy])');
  const redraws = [];
  for (let i = 0; i < runs; ++i) {
    await page.focus('[data-control=txtText]');
    await page.keyboard.type('x');
    await page.waitForFunction(() => { const w = CaprelloWeb._current(); return w.lastRedraw !== undefined; });
    await new Promise(r => setTimeout(r, 400));
    redraws.push(await page.evaluate(() => CaprelloWeb._current().lastRedraw));
    await page.evaluate(() => { CaprelloWeb._current().lastRedraw = undefined; });
  }
  await page.close();

  const size = f => readFileSync(join(webDir, f)).length;
  const module = size('caprello-core.js');
  const folder = ['index.html', 'preview.html', 'caprello-web.js', 'caprello-forms.js', 'caprello.css', 'caprello-core.js', 'license.txt']
    .reduce((sum, f) => sum + size(f), 0);
  const c = median(caprello), y = median(yardstick);
  console.log(`${cpus().length} processors${slow !== 1 ? `, the processor slowed ${slow} times` : ''}; medians of ${runs}`);
  console.log(`first wizard's form usable: ${c.toFixed(1)} ms; yardstick form without the module: ${y.toFixed(1)} ms; ratio ${(c / y).toFixed(2)}x`);
  const p = median(painted), yp = median(yardstickPainted);
  console.log(`first paint (the form on the screen): ${p.toFixed(1)} ms; yardstick ${yp.toFixed(1)} ms; ratio ${(p / yp).toFixed(2)}x`);
  console.log(`then the first snippet in its box ${median(snippet).toFixed(1)} ms later, the first preview shown ${median(preview).toFixed(1)} ms later`);
  console.log(`live-preview redraw after typing settles (median of ${runs}): ${median(redraws).toFixed(1)} ms, slowest ${Math.max(...redraws).toFixed(1)} ms`);
  console.log(`sizes: module ${module} bytes; the folder without help/ ${folder} bytes`);
} finally {
  await browser.close();
  rmSync(scratch, { recursive: true, force: true });
}
