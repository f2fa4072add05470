// The modern form of every snippet judged by the web's own checkers.
//
//   node modern_test.mjs --part install|source|chromium|firefox --snippet CAPRELLO-SNIPPET --shared-script FILE
//
// For each word of the catalogue with an effect and each case of cases/<Word>.json:
//   source    a refused case is refused with its message (exit status 1); every page the
//             browsers load, as written, passes the Nu HTML Checker (no error, no warning)
//   chromium, firefox
//             the page loaded in each way of pages.mjs (LOADINGS, and all cases together on one
//             page): no console message and no page error, no global name added, every text
//             of the effect at least 4.5:1 against its background, axe-core finds no
//             violation, the DOM after the scripts ran passes the Nu HTML Checker, and the
//             effect's own check (checks/<effect>.mjs) passes:
//               export async function check({page, root, browser, loading, testCase, reducedMotion,
//                                            navigations, popups})
//               export async function checkWithoutScript({...the same})   (script turned off)
//   install   only installs the npm packages (package-lock.json) into the cache folder.
// --cases DIR and --checks DIR take cases and checks from other folders (selftest/ does).
// The page's clock is pinned at 4 March 2030 09:05:06 (tests/support/pinned-clock.cjs).
// A word whose snippet is still the classic form fails, as does a word without a case file.
// CAPRELLO_MODERN_WORDS=Clock,ColorFade limits a run to those words, for working on them.

import { mkdtempSync, readFileSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import pinnedClock from '../support/pinned-clock.cjs';
import { addedGlobals, axeViolations, parseErrorText, serializeDocument, textContrasts, watchPage } from './inpage.mjs';
import { launch } from './launch.mjs';
import { loadModules } from './modules.mjs';
import { LOADINGS, TOGETHER, servePage, pageSource, standIn, startServer } from './pages.mjs';
import { CASES, HERE, checkRefusal, makeSnippets, readCases, wordsToCheck } from './snippets.mjs';
import { fileKey, validateFolder } from './vnu.mjs';

const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, arg, i, all) => {
  if (arg.startsWith('--')) pairs.push([arg.slice(2), all[i + 1]]);
  return pairs;
}, []));
const part = args.part;
// Other folders of cases and checks: only for the checks' own test (selftest/).
const casesFolder = args.cases || CASES;
const checksFolder = args.checks || join(HERE, 'checks');
const MINIMUM_CONTRAST = 4.5;
// Pages loaded at once in one browser (the effects' checks mostly wait for timers).
const PAGES_AT_ONCE = 4;
const CHECK_TIME_LIMIT_MS = 60000;

const started = Date.now();
const failures = [];
let passed = 0;
const fail = (where, message) => {
  failures.push({ where, message });
  console.log(`FAIL ${where}: ${message}`);
};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const slug = (text) => text.replace(/[^A-Za-z0-9]+/g, '-').replace(/^-|-$/g, '').toLowerCase();

// Every word with an effect, its cases made into snippets (each case its own snippet id).
function collectCases(tool, checkRefusals) {
  const { words, limited } = wordsToCheck(casesFolder);
  if (limited)
    console.log(`Only ${words.map((w) => w.word).join(', ')} (CAPRELLO_MODERN_WORDS)`);
  const made = [];
  let nextId = 1001;
  for (const entry of words) {
    let cases;
    try {
      cases = readCases(entry.word, casesFolder);
    } catch (error) {
      fail(entry.word, error.message);
      continue;
    }
    let classic = false;
    for (const testCase of cases) {
      const id = String(nextId++);
      const where = `${entry.word} / ${testCase.name}`;
      if (testCase.refused !== undefined) {
        if (!checkRefusals)
          continue;
        try {
          checkRefusal(tool, entry, testCase);
          passed++;
        } catch (error) {
          fail(where, error.message);
        }
        continue;
      }
      if (classic)
        continue;
      try {
        made.push({ entry, testCase, id, snippets: makeSnippets(tool, entry, testCase, id) });
      } catch (error) {
        fail(where, error.message);
        classic = /classic form/.test(error.message);
      }
    }
  }
  return made;
}

// The pages of a run: each case in each of its loadings, then all cases together once per form.
function pagesOf(cases) {
  const pages = [];
  for (const made of cases)
    for (const loading of LOADINGS) {
      if (loading.place === 'p' && !made.testCase.inline)
        continue;
      pages.push({ loading, title: `${made.entry.word}: ${made.testCase.name} (${loading.name})`, blocks: [made],
        where: `${made.entry.word} / ${made.testCase.name} / ${loading.name}` });
    }
  if (cases.length)
    for (const loading of TOGETHER)
      pages.push({ loading, title: `All effects together (${loading.name})`, blocks: cases, where: `all cases together / ${loading.name}` });
  for (const page of pages)
    page.snippets = page.blocks.map((made) => ({ snippet: made.snippets[page.loading.form], testCase: made.testCase }));
  return pages;
}

// The Nu HTML Checker over the files written for pages: [{path, where}].
function validate(cache, folder, files, what) {
  if (files.length === 0)
    return;
  let messages;
  try {
    messages = validateFolder(cache, folder);
  } catch (error) {
    fail('Nu HTML Checker', error.message);
    return;
  }
  for (const { path, where } of files) {
    const found = messages.get(fileKey(path)) || [];
    if (found.length === 0)
      passed++;
    for (const message of found)
      fail(`${where} (${what})`, message);
  }
}

// --- source: the refusals and every page as written ---------------------------------------
function runSource(cache, cases) {
  const folder = mkdtempSync(join(tmpdir(), 'caprello-modern-source-'));
  const files = [];
  const seen = new Set();
  for (const page of pagesOf(cases)) {
    if (page.loading.insert)
      continue;  // the snippet is not in the page's source; its DOM is checked after insertion
    const source = pageSource(page.loading, page.title, page.snippets);
    if (seen.has(source))
      continue;
    seen.add(source);
    const path = join(folder, `${files.length + 1}-${slug(page.where)}.${page.loading.xhtml ? 'xhtml' : 'html'}`);
    writeFileSync(path, source);
    files.push({ path, where: page.where });
  }
  validate(cache, folder, files, 'the page as written');
  return folder;
}

// --- chromium, firefox: every page loaded ------------------------------------------------
async function loadChecks(cases) {
  const checks = new Map();
  for (const { entry } of cases) {
    if (checks.has(entry.effect))
      continue;
    const file = join(checksFolder, `${entry.effect}.mjs`);
    checks.set(entry.effect, existsSync(file) ? await import(pathToFileURL(file).href) : {});
  }
  return checks;
}

// A page of the browser, set up for the checks: the pinned clock, the watch on globals and on
// policy violations, every message and error recorded into the job being run, every request
// off the local server (and every navigation of the page away from itself) answered here and
// recorded, so that the page stays and nothing leaves the machine.
async function newCheckPage(browser, server, setUp) {
  // A window of its own: a page in a background tab runs no animation frame and (in Firefox)
  // its timers at most once a second.
  const page = await browser.newPage({ type: 'window' });
  const state = { job: null };
  const record = (text) => state.job && state.job.messages.push(text);
  page.on('console', (message) => record(`console.${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => record(`page error: ${error.message || error}`));
  page.on('requestfailed', (request) => {
    // A navigation answered with 204 counts as failed in some browsers: the page stays, as meant.
    // So does the browser's own request for the site's icon once the page tries to leave.
    const url = request.url();
    if (!(state.job && state.job.navigations.includes(url)) && new URL(url).pathname !== '/favicon.ico')
      record(`request failed: ${url}`);
  });
  page.on('response', (response) => {
    if (response.status() >= 400) record(`HTTP ${response.status()} for ${response.url()}`);
  });
  page.on('popup', (popup) => state.job && popup && state.job.popups.push(popup));
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const url = request.url();
    const job = state.job;
    if (job && request.isNavigationRequest() && request.frame() === page.mainFrame() && url !== job.url) {
      job.navigations.push(url);
      request.respond({ status: 204 });
    } else if (url.startsWith(server.origin + '/') || !/^https?:/.test(url)) {
      request.continue();
    } else {
      const file = standIn(new URL(url).pathname);
      request.respond(file ? { status: 200, contentType: file.type, body: file.body } : { status: 204 });
    }
  });
  await page.evaluateOnNewDocument(watchPage);
  if (setUp)
    await setUp(page);
  return { page, state };
}

function withTimeLimit(promise, what) {
  let timer;
  return Promise.race([promise, new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what} did not finish within ${CHECK_TIME_LIMIT_MS / 1000} s`)), CHECK_TIME_LIMIT_MS);
  })]).finally(() => clearTimeout(timer));
}

// Pins the page's clock anew for the next document, so that each job starts at the pinned
// moment however long the page has served other jobs before.
async function pinClockNow(page, state) {
  if (state.pinned)
    await page.removeScriptToEvaluateOnNewDocument(state.pinned);
  await pinnedClock.pinClock({
    evaluateOnNewDocument: async (...pin) => {
      state.pinned = (await page.evaluateOnNewDocument(...pin)).identifier;
    },
  });
}

// One page in one loading: what is wrong with it, as [{where, message}].
async function runJob(context, job) {
  const { page, state, browserName, axeSource, checks, folder } = context;
  const problems = [];
  const pageWhere = `${job.where} in ${browserName}`;
  const caseWhere = (made) => job.blocks.length === 1 ? pageWhere
    : `${made.entry.word} / ${made.testCase.name} / ${job.loading.name} in ${browserName}`;
  job.messages = [];
  job.navigations = [];
  job.popups = [];
  state.job = job;
  try {
    await pinClockNow(page, state);
    await page.goto(job.url, { waitUntil: 'load', timeout: 30000 });
    if (job.loading.insert)
      await page.waitForSelector(`[data-caprello-id="${job.blocks[0].id}"]`, { timeout: 10000 });
    await sleep(200);
    if (job.loading.xhtml) {
      const error = await page.evaluate(parseErrorText);
      if (error) {
        problems.push({ where: pageWhere, message: `the XHTML page is not well-formed: ${error.replace(/\s+/g, ' ')}` });
        return problems;
      }
    }
    if (!job.loading.noScript) {
      const globals = await page.evaluate(addedGlobals);
      if (globals.length)
        problems.push({ where: pageWhere, message: `names added to the page's globals: ${globals.join(', ')}` });
    }
    const dom = await page.evaluate(serializeDocument);
    const path = join(folder, `${job.n}-${slug(job.where)}.${job.loading.xhtml ? 'xhtml' : 'html'}`);
    writeFileSync(path, dom);
    context.domFiles.push({ path, where: pageWhere });

    for (const made of job.blocks) {
      const where = caseWhere(made);
      // Found by synchronous evaluation alone: with script off Firefox settles no promise,
      // which page.$$ awaits in the page.
      const selector = `[data-caprello-id="${made.id}"]`;
      const count = await page.evaluate((s) => document.querySelectorAll(s).length, selector);
      if (count !== 1) {
        problems.push({ where, message: `${count} elements with data-caprello-id="${made.id}" in the page, not one` });
        continue;
      }
      const root = (await page.evaluateHandle((s) => document.querySelector(s), selector)).asElement();
      const effect = await root.evaluate((e) => e.getAttribute('data-caprello'));
      if (effect !== made.entry.effect)
        problems.push({ where, message: `the root element's data-caprello is ${JSON.stringify(effect)}, not "${made.entry.effect}"` });
      const low = (await root.evaluate(textContrasts)).filter((t) => t.ratio < MINIMUM_CONTRAST);
      if (low.length)
        problems.push({ where, message: `text below ${MINIMUM_CONTRAST}:1 contrast: ` +
          low.map((t) => `${JSON.stringify(t.text)} ${t.colour} on ${t.background} (${t.ratio.toFixed(2)}:1)`).join(', ') });
      // A word's own check has its page to itself (it counts the page's timers, follows its
      // navigations): with every effect together on one page only what is common is checked.
      const module = checks.get(made.entry.effect);
      const run = job.loading.together ? null : job.loading.noScript ? module.checkWithoutScript : module.check;
      if (run) {
        try {
          await withTimeLimit(run({ page, root, browser: browserName, loading: job.loading.name, testCase: made.testCase,
            reducedMotion: !!job.loading.reducedMotion, navigations: job.navigations, popups: job.popups }),
          `checks/${made.entry.effect}.mjs`);
        } catch (error) {
          problems.push({ where, message: `checks/${made.entry.effect}.mjs: ${error.message}` });
        }
      }
    }

    // axe-core last, once the effect's check has done what it does: the messages so far are
    // the page's own.
    const pageMessages = job.messages.slice();
    // With script off, Firefox settles no promise, not even the checks' own, so axe-core cannot
    // run there; Chromium runs them but no timer, which axe-core's queue takes in its place.
    if (!(job.loading.noScript && browserName === 'firefox')) {
      await page.evaluate(axeSource);
      if (job.loading.noScript)
        await page.evaluate(() => {
          window.setTimeout = (run, ms, ...values) => Promise.resolve().then(() => run(...values));
        });
      const violations = await page.evaluate(axeViolations, { preload: !job.loading.noScript });
      for (const violation of violations)
        problems.push({ where: pageWhere, message: `axe-core: ${violation}` });
    }
    for (const message of pageMessages)
      problems.push({ where: pageWhere, message });
    for (const message of job.messages.slice(pageMessages.length))
      problems.push({ where: pageWhere, message: `while axe-core ran: ${message}` });
  } catch (error) {
    problems.push({ where: pageWhere, message: `the page could not be checked: ${error.message}` });
    // What the page said may tell why.
    for (const message of job.messages)
      problems.push({ where: pageWhere, message });
  } finally {
    state.job = null;
    for (const popup of job.popups)
      await popup.close().catch(() => {});
  }
  return problems;
}

// Runs jobs on a few pages of one browser at once.
async function runJobs(jobs, browser, server, common, setUp, pagesAtOnce) {
  if (jobs.length === 0)
    return;
  const queue = jobs.slice();
  const worker = async () => {
    const { page, state } = await newCheckPage(browser, server, setUp);
    try {
      for (let job = queue.shift(); job; job = queue.shift()) {
        const problems = await runJob({ ...common, page, state }, job);
        if (problems.length === 0)
          passed++;
        for (const { where, message } of problems)
          fail(where, message);
      }
    } finally {
      await page.close().catch(() => {});
    }
  };
  await Promise.all(Array.from({ length: Math.min(pagesAtOnce, jobs.length) }, worker));
}

async function runBrowser(cache, browserName, cases, sharedScript) {
  const folder = mkdtempSync(join(tmpdir(), `caprello-modern-${browserName}-`));
  const axeSource = readFileSync(join(cache, 'node_modules', 'axe-core', 'axe.min.js'), 'utf8');
  const checks = await loadChecks(cases);
  const server = await startServer(sharedScript);
  const jobs = pagesOf(cases).map((page, i) => ({ ...page, n: i + 1, ...servePage(server, i + 1, page.loading, page.title, page.snippets) }));
  const common = { browserName, axeSource, checks, folder, domFiles: [] };
  const plain = jobs.filter((job) => !job.loading.reducedMotion && !job.loading.noScript);
  const reduced = jobs.filter((job) => job.loading.reducedMotion);
  const noScript = jobs.filter((job) => job.loading.noScript);
  // The reduced-motion and script-off loadings run beside the others, on pages of their own
  // (Firefox asks for reduced motion and turns script off only through its preferences, so
  // there in a browser of their own each).
  const browser = await launch(browserName, cache);
  const inBrowserOfItsOwn = async (list, prefs) => {
    if (list.length === 0)
      return;
    const own = await launch('firefox', cache, prefs);
    try {
      await runJobs(list, own, server, common, null, 2);
    } finally {
      await own.close();
    }
  };
  try {
    await Promise.all(browserName === 'chromium' ? [
      runJobs(plain, browser, server, common, null, PAGES_AT_ONCE),
      runJobs(reduced, browser, server, common,
        (page) => page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]), 2),
      runJobs(noScript, browser, server, common, (page) => page.setJavaScriptEnabled(false), 2),
    ] : [
      runJobs(plain, browser, server, common, null, PAGES_AT_ONCE),
      inBrowserOfItsOwn(reduced, { 'ui.prefersReducedMotion': 1 }),
      inBrowserOfItsOwn(noScript, { 'javascript.enabled': false }),
    ]);
  } finally {
    await browser.close();
  }
  await server.close();
  validate(cache, folder, common.domFiles, 'the DOM after the scripts ran');
  return folder;
}

async function main() {
  const cache = loadModules();
  if (part === 'install')
    return;
  if (!['source', 'chromium', 'firefox'].includes(part))
    throw new Error('--part must be install, source, chromium or firefox');
  const tool = args.snippet;
  const cases = collectCases(tool, part === 'source');
  const folder = part === 'source' ? runSource(cache, cases)
    : await runBrowser(cache, part, cases, readFileSync(args['shared-script'], 'utf8'));
  if (failures.length === 0)
    rmSync(folder, { recursive: true, force: true });
  else
    console.log(`The pages checked are in ${folder}`);
  console.log(`Modern form, ${part}: ${((Date.now() - started) / 1000).toFixed(1)} s`);
  console.log(`${passed} passed, ${failures.length} failed`);
  process.exitCode = failures.length ? 1 : 0;
}

main().catch((error) => {
  console.log(`FAIL ${part}: ${error.stack || error}`);
  console.log(`${passed} passed, ${failures.length + 1} failed`);
  process.exitCode = 1;
});
