// Lighthouse on the modern form (by hand, not a test): for each word with an effect, its first
// case of tests/modern/cases/ (the inline snippet in the same minimal page the modern tests
// load), the accessibility, best practices and performance scores, beside the performance of
// the bare page (the same page without the snippet), in headless Chromium.
//
//   node bench/modern_lighthouse.mjs build/caprello/caprello-snippet build/caprello/caprello-effects.js
//
// Lighthouse 12.2.3 (the last that runs on Node 20) and its Chrome launcher come with the modern
// tests' npm packages (tests/modern/package.json), installed once into the cache folder.
// Prints a table in Markdown for the README.

import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { CHROMIUM } from '../tests/web/browsers.mjs';
import { loadModules } from '../tests/modern/modules.mjs';
import { LOADINGS, servePage, startServer } from '../tests/modern/pages.mjs';
import { effectWords, makeSnippets, readCases } from '../tests/modern/snippets.mjs';

const [tool, sharedScript] = process.argv.slice(2);
if (!tool || !sharedScript) {
  console.error('Usage: node bench/modern_lighthouse.mjs CAPRELLO-SNIPPET CAPRELLO-EFFECTS.JS');
  process.exit(2);
}
const cache = loadModules();
const module = (path) => import(pathToFileURL(join(cache, 'node_modules', path)).href);
const lighthouse = (await module('lighthouse/core/index.js')).default;
const chromeLauncher = await module('chrome-launcher/dist/index.js');

const inline = LOADINGS.find((loading) => loading.name === 'inline');
const server = await startServer(readFileSync(sharedScript, 'utf8'));
const flags = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update'];
if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
const chrome = await chromeLauncher.launch({ chromePath: CHROMIUM, chromeFlags: flags });

const CATEGORIES = ['accessibility', 'best-practices', 'performance'];
async function scores(url) {
  const result = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error', onlyCategories: CATEGORIES });
  const lhr = result.lhr;
  if (lhr.runtimeError)
    throw new Error(`Lighthouse could not measure ${url}: ${lhr.runtimeError.message}`);
  const score = (id) => Math.round(lhr.categories[id].score * 100);
  // The audits that cost points: those of the three categories that weigh and fall short.
  const failing = CATEGORIES.flatMap((id) => lhr.categories[id].auditRefs)
    .filter((ref) => ref.weight > 0 && lhr.audits[ref.id].score !== null && lhr.audits[ref.id].score < 1)
    .map((ref) => ref.id);
  return { accessibility: score('accessibility'), bestPractices: score('best-practices'), performance: score('performance'), failing };
}

const rows = [];
let n = 0;
try {
  const bare = servePage(server, ++n, inline, 'The bare page', [{ snippet: '', testCase: { lang: 'en-US' } }]);
  const base = await scores(bare.url);
  rows.push(['(the bare page)', '', base.accessibility, base.bestPractices, base.performance, base.failing.join(', ')]);
  for (const entry of effectWords()) {
    let first;
    try {
      first = readCases(entry.word).find((c) => c.refused === undefined);
    } catch (error) {
      rows.push([entry.word, '', '', '', '', error.message]);
      continue;
    }
    if (!first) {
      rows.push([entry.word, '', '', '', '', 'every case is refused']);
      continue;
    }
    const id = String(1000 + n);
    let snippets;
    try {
      snippets = makeSnippets(tool, entry, first, id);
    } catch (error) {
      rows.push([entry.word, first.name, '', '', '', error.message]);
      continue;
    }
    const page = servePage(server, ++n, inline, `${entry.word}: ${first.name}`, [{ snippet: snippets.inline, testCase: first }]);
    const got = await scores(page.url);
    rows.push([entry.word, first.name, got.accessibility, got.bestPractices, got.performance, got.failing.join(', ')]);
  }
} finally {
  await chrome.kill();
  await server.close();
}

console.log('| Word | Case | Accessibility | Best practices | Performance | Audits below full marks |');
console.log('|---|---|---|---|---|---|');
for (const row of rows)
  console.log('| ' + row.join(' | ') + ' |');
