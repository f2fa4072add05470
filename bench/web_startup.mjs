// Start-up and live-preview figures of the web edition, in headless Chromium from file://.
//
//   node bench/web_startup.mjs [WEB-DIR] [RUNS]      (default build/caprello/web, 20 runs)
//
// Time from navigation start to the first wizard usable (Text Scroll: its form drawn and the
// module ready) against a yardstick: a page holding the same form, drawn by the same style
// sheet, without the module or any script. Then the live preview: the time from a redraw's
// start (once typing has settled) to the snippet shown in the frame.

import { mkdtempSync, readFileSync, rmSync, writeFileSync, copyFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { loadModules, launchBrowser } from '../tests/web/browsers.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const webDir = resolve(process.argv[2] || join(here, '..', 'build', 'caprello', 'web'));
const runs = Number(process.argv[3] || 20);
const median = list => { const s = [...list].sort((a, b) => a - b); return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2; };

const browser = await launchBrowser('chromium', await loadModules());
const scratch = mkdtempSync(join(tmpdir(), 'caprello-web-bench-'));
try {
  const wizardUrl = pathToFileURL(join(webDir, 'index.html')).href + '#TEXTSCROLL';

  // The yardstick: the wizard's drawn form, saved as a static page beside the style sheet.
  let page = await browser.newPage();
  await page.goto(wizardUrl);
  await page.waitForSelector('.cap-wizard');
  const form = await page.$eval('#app', e => e.innerHTML);
  await page.close();
  copyFileSync(join(webDir, 'caprello.css'), join(scratch, 'caprello.css'));
  writeFileSync(join(scratch, 'index.html'), '<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>Yardstick</title>' +
    '<link rel="stylesheet" href="caprello.css"></head><body><main id="app">' + form.replace(/<iframe[^>]*><\/iframe>/, '') + '</main></body></html>');
  const yardstickUrl = pathToFileURL(join(scratch, 'index.html')).href;

  const caprello = [], yardstick = [];
  for (let i = 0; i < runs; ++i) {
    for (const [url, times, ready] of [[wizardUrl, caprello, true], [yardstickUrl, yardstick, false]]) {
      page = await browser.newPage();
      await page.goto(url, { waitUntil: 'load' });
      if (ready) {
        await page.waitForFunction(() => performance.getEntriesByName('caprello-wizard-usable').length);
        times.push(await page.evaluate(() => performance.getEntriesByName('caprello-wizard-usable')[0].startTime));
      } else {
        times.push(await page.evaluate(() => performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd));
      }
      await page.close();
    }
  }

  // Live preview: type, let it settle, read how long the redraw took.
  page = await browser.newPage();
  await page.goto(wizardUrl);
  await page.waitForSelector('[data-control=txtText]');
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
  console.log(`first wizard usable (median of ${runs}): ${c.toFixed(1)} ms; yardstick form without the module: ${y.toFixed(1)} ms; ratio ${(c / y).toFixed(2)}x; the module adds ${(c - y).toFixed(1)} ms`);
  console.log(`live-preview redraw after typing settles (median of ${runs}): ${median(redraws).toFixed(1)} ms, slowest ${Math.max(...redraws).toFixed(1)} ms`);
  console.log(`sizes: module ${module} bytes; the folder without help/ ${folder} bytes`);
} finally {
  await browser.close();
  rmSync(scratch, { recursive: true, force: true });
}
