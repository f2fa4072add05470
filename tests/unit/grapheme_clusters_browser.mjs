// Intl.Segmenter in a headless browser splits each text of GraphemeCases.txt into the same
// clusters as the table, which GraphemeClustersTest.cpp holds the C++ split to: so the
// generators' split per letter and the effects' scripts agree.
// Usage: node grapheme_clusters_browser.mjs --browser chromium|firefox

import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser, loadModules } from '../web/browsers.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const name = process.argv[process.argv.indexOf('--browser') + 1];

const cases = readFileSync(join(here, 'GraphemeCases.txt'), 'utf8').split('\n')
  .filter((line) => line && !line.startsWith('#'))
  .map((line) => {
    const [title, clusters] = line.split('\t');
    return {
      title,
      clusters: clusters.split(' | ').map((c) => c.split(' ').map((hex) => parseInt(hex, 16))),
    };
  });

const cache = await loadModules();
const browser = await launchBrowser(name, cache);
let failures = 0;
try {
  const page = await browser.newPage();
  await page.goto('about:blank');
  const results = await page.evaluate((cases) => {
    const segmenter = new Intl.Segmenter('en', { granularity: 'grapheme' });
    const codes = (text) => Array.from(text, (c) => c.codePointAt(0));
    return cases.map((c) => {
      const text = c.clusters.map((points) => String.fromCodePoint(...points)).join('');
      return Array.from(segmenter.segment(text), (s) => codes(s.segment));
    });
  }, cases);
  cases.forEach((c, i) => {
    const hex = (clusters) => clusters.map((points) => points.map((p) => p.toString(16).toUpperCase().padStart(4, '0')).join(' ')).join(' | ');
    if (hex(results[i]) !== hex(c.clusters)) {
      failures++;
      console.log(`FAIL ${c.title}: ${name} splits ${hex(results[i])}, the table ${hex(c.clusters)}`);
    }
  });
} finally {
  await browser.close();
}
console.log(`${cases.length - failures} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
