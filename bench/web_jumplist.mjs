// A long Jump List in the web edition: the time of a keystroke with 32,767 entries in the
// list, in headless Chromium and Firefox ESR from file://, and what the page then holds.
//
//   node bench/web_jumplist.mjs [WEB-DIR] [KEYS] [chromium|firefox|both] [ENTRIES]
//                          (default build/caprello/web, 20 keys, both, 32767 entries)
//
// A keystroke's time runs from its keydown to the first frame drawn after the page handled
// it (a frame callback, then a task). Keys are typed half a second apart, so that the
// preview's redraw after each settles before the next. Memory is the resident size of the
// process that runs the page and of all the browser's processes, and the page's element count;
// the same once the collector has run (forced in Chromium, with the page's script heap; in
// Firefox ESR, which cannot be asked, after 20 idle seconds); and the module's memory. Run it
// with 1 entry for what an empty list takes.

import { readFileSync, readdirSync } from 'node:fs';
import { cpus } from 'node:os';
import { join, resolve, dirname } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { loadModules, launchBrowser } from '../tests/web/browsers.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const webDir = resolve(process.argv[2] || join(here, '..', 'build', 'caprello', 'web'));
const keys = Number(process.argv[3] || 20);
const which = process.argv[4] || 'both';
const ROWS = Number(process.argv[5] || 32767);
const median = list => { const s = [...list].sort((a, b) => a - b); return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2; };

// The resident memory of a browser's processes, in MiB: of all of them, and of the largest
// that runs pages (Chromium's renderers, Firefox's content processes), which holds the page.
function memory(pid) {
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const ppid = Number(readFileSync(`/proc/${entry}/stat`, 'utf8').replace(/^.*\) /, '').split(' ')[1]);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(entry));
    } catch (e) { /* gone */ }
  }
  let all = 0, page = 0;
  const walk = p => {
    try {
      const kib = Number((/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${p}/status`, 'utf8')) || [0, 0])[1]);
      const command = readFileSync(`/proc/${p}/cmdline`, 'utf8');
      all += kib;
      if (/--type=renderer|-isForBrowser|\stab$|\0tab\0?$/.test(command) && kib > page) page = kib;
    } catch (e) { /* gone */ }
    for (const c of children.get(p) || []) walk(c);
  };
  walk(pid);
  return { all: all / 1024, page: page / 1024 };
}

const modules = await loadModules();
console.log(`${cpus().length} processors; ${ROWS} entries; ${keys} keys typed into the image URL`);
for (const name of which === 'both' ? ['chromium', 'firefox'] : [which]) {
  const browser = await launchBrowser(name, modules);
  try {
    const page = await browser.newPage();
    await page.goto(pathToFileURL(join(webDir, 'index.html')).href + '#JUMPLIST');
    await page.waitForSelector('.cap-wizard[data-word=JUMPLIST]', { timeout: 60000 });
    const filled = Date.now();
    await page.evaluate(rows => {
      const w = CaprelloWeb._current();
      const args = [];
      for (let i = 0; i < rows; ++i) args.push('--row', 'Entry ' + i + ' of the list', 'pages/page-' + i + '.htm');
      w.core.apply(args);
      w.afterRows(0);
    }, ROWS);
    const fillTime = Date.now() - filled;
    await page.evaluate(() => {
      window.__keys = [];
      let started = 0;
      document.addEventListener('keydown', () => { started = performance.now(); }, true);
      document.addEventListener('input', () => {
        const t0 = started;
        requestAnimationFrame(() => setTimeout(() => window.__keys.push(performance.now() - t0), 0));
      });
    });
    await page.focus('[data-control=txtImageURL]');
    for (let i = 0; i < keys; ++i) {
      await page.keyboard.type(String.fromCharCode(97 + i % 26));
      await new Promise(r => setTimeout(r, 500));
    }
    await page.waitForFunction(n => window.__keys.length >= n, { timeout: 600000 }, keys);
    const times = await page.evaluate(() => window.__keys);
    const elements = await page.evaluate(() => document.getElementsByTagName('*').length);
    const rss = memory(browser.process().pid);
    const held = await page.evaluate(() => ({
      module: CaprelloWebParts.loadedCore().HEAP8.length / 1048576,
      script: performance.memory ? performance.memory.usedJSHeapSize / 1048576 : null
    }));
    console.log(`${name}: keystroke median ${median(times).toFixed(1)} ms, slowest ${Math.max(...times).toFixed(1)} ms; ` +
      `filling the list ${fillTime} ms; ${elements} elements in the page; resident: the page's process ${rss.page.toFixed(0)} MiB, the browser's processes ${rss.all.toFixed(0)} MiB; ` +
      `the module's memory ${held.module.toFixed(0)} MiB`);
    if (name === 'chromium') {
      const cdp = await page.createCDPSession();
      await cdp.send('HeapProfiler.collectGarbage');
      await new Promise(r => setTimeout(r, 2000));
    } else {
      await new Promise(r => setTimeout(r, 20000));
    }
    const after = memory(browser.process().pid);
    const script = await page.evaluate(() => performance.memory ? `, its script heap ${(performance.memory.usedJSHeapSize / 1048576).toFixed(0)} MiB` : '');
    console.log(`${name}, once the collector has run: the page's process ${after.page.toFixed(0)} MiB${script}`);
  } finally {
    await browser.close();
  }
}
