// The web edition in a real headless browser (Chromium, or Firefox ESR through WebDriver
// BiDi), driven through puppeteer-core from the program folder's web/ opened from file://.
//
//   node web_test.mjs --browser chromium|firefox --web DIR --snippet CAPRELLO-SNIPPET [--only NAME]
//
// Every case prints one line; the run fails when any case fails or the browser cannot start.

import { spawnSync } from 'node:child_process';
import dgram from 'node:dgram';
import http from 'node:http';
import { readdirSync, readFileSync } from 'node:fs';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { loadModules, launchBrowser } from './browsers.mjs';
import pinnedClock from '../support/pinned-clock.cjs';

const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, arg, i, all) => {
  if (arg.startsWith('--')) pairs.push([arg.slice(2), all[i + 1]]);
  return pairs;
}, []));
const browserName = args.browser;
const webDir = args.web;
const snippetTool = args.snippet;
const home = pathToFileURL(webDir + '/index.html').href;
const ID = '2718281';
// The words of the catalogue that make a snippet (wizards and Last Modified), in its order.
const SNIPPET_WORDS = (() => {
  const lines = readFileSync(fileURLToPath(new URL('../../wizards/catalog.tsv', import.meta.url)), 'utf8')
    .split('\n').filter((line) => line && !line.startsWith('#'));
  const columns = lines[0].split('\t');
  return lines.slice(1).map((line) => Object.fromEntries(line.split('\t').map((v, i) => [columns[i], v])))
    .filter((row) => row.kind === 'wizard' || row.kind === 'insert').map((row) => row.word.toUpperCase());
})();

// --- The settings every word is made with, as caprello-snippet takes them -----------------
// Each case is made by the page (the controls set as a user sets them, then Copy) and by
// caprello-snippet with the same --snippet-id; the two must be equal byte for byte.
const cases = [
  { word: 'LASTMODIFIED', set: [] },
  { word: 'COLORFADE', set: [['txtText', 'Hello, "world" </script> & more']], sep: 'crlf' },
  { word: 'COLORFADE', set: [['txtText', 'Fade ü ∑ 😀'], ['clrStartColor', '#FF8000'], ['clrEndColor', '#0000FF']], sep: 'cr' },
  { word: 'ADVANCEDCOLORFADE', set: [['txtText', 'Rainbow'], ['cmbRedMethod', '#4'], ['cmbGreenMethod', '#2'], ['cmbBlueMethod', '#7'], ['optDark', '1']] },
  { word: 'WAVYTEXT', set: [['txtText', 'Waves \\ back'], ['cmbStyle', '#2']] },
  { word: 'TEXTSCROLL', set: [['sldSpeed', '80'], ['txtText', 'Scrolling along'], ['txtWidth', '30']] },
  { word: 'TEXTSCROLL', set: [['sldSpeed', '0'], ['txtText', 'Two\nlines']], sep: 'cr' },
  { word: 'STATUSTEXT', set: [['sldSpeed', '100'], ['txtText', 'In the status bar']] },
  { word: 'CLOCK', set: [] },
  { word: 'CLOCK', set: [['cmbFormat', '#1']] },
  { word: 'CURRENTDATE', set: [['cmbFormat', '#3']] },
  { word: 'CURRENTDATE', set: [['cmbFormat', '#1'], ['txtSeparator', '-']] },
  { word: 'CURRENTTIME', set: [['cmbFormat', '#1'], ['txtSeparator', '.']] },
  { word: 'DOCUMENTINFO', set: [['InfoList', 'Last Modified,Referrer'], ['optBRSep', '1']] },
  { word: 'DOCUMENTINFO', set: [['InfoList', 'Last Modified,Document URL,Referrer,Document Title'], ['optUnorderedList', '1']] },
  { word: 'BROWSERREDIRECT', set: [] },
  { word: 'BROWSERREDIRECT', set: [['txtURLN2', 'old.htm'], ['cmbProtocolN3', '#5'], ['txtURLN3', 'example.org/n3'], ['txtURLI4', 'https://example.org/ie4']] },
  { word: 'JAVASCRIPTREDIRECT', set: [['txtURL', 'www.example.org/next.htm']] },
  { word: 'JAVASCRIPTREDIRECT', set: [['cmbProtocol', '#2'], ['txtURL', 'next.htm']] },
  { word: 'NAVIGATEBACKFORWARD', set: [['txtImageURLBack', 'back.gif'], ['txtImageURLForward', 'fwd.gif']] },
  { word: 'NAVIGATEBACKFORWARD', set: [['optButtonBack', '1'], ['txtCaptionBack', 'Back'], ['chkForward', '0']] },
  { word: 'FLOATINGWINDOW', set: [['txtURL', 'popup.htm'], ['txtWidth', '300'], ['txtHeight', '200'], ['chkResizable', '1'], ['chkScrollBars', '1'], ['optOnLoad', '1']] },
  { word: 'FLOATINGWINDOW', set: [['cmbProtocol', '#0'], ['txtURL', 'example.org'], ['txtWidth', '640'], ['txtHeight', '480'], ['chkMenuBar', '1'], ['chkToolbar', '1'], ['chkLocation', '1'], ['chkStatusBar', '1'], ['chkDirectoryButtons', '1'], ['optButton', '1'], ['txtCaption', 'Open it']] },
  { word: 'FLOATINGWINDOW', set: [['txtURL', 'p.htm'], ['txtWidth', '100'], ['txtHeight', '100'], ['cmbProtocolImage', '#2'], ['txtImageURL', 'pic.gif'], ['txtTop', '10'], ['txtLeft', '20']] },
  { word: 'JUMPLIST', rows: [['Home', 'index.htm'], ['News', 'http://example.org/news']], set: [['optButton', '1'], ['txtCaption', 'Go']] },
  { word: 'JUMPLIST', rows: [['One', 'one.htm']], set: [['cmbTargetFrame', '_top'], ['optOnClick', '1'], ['txtListHeader', 'Choose a page']] },
  { word: 'JUMPLIST', rows: [['Pic', 'pic.htm']], set: [['cmbProtocolImage', '#2'], ['txtImageURL', 'go.gif']] },
];

// Settings a check refuses: the message caprello-snippet gives must show on the page, beside
// the control the check is about.
const refusals = [
  { word: 'COLORFADE', set: [['clrStartColor', '#123456']], control: 'txtText' },
  { word: 'ADVANCEDCOLORFADE', set: [['cmbRedMethod', '#3']], control: 'txtText' },
  { word: 'WAVYTEXT', set: [['cmbStyle', '#1']], control: 'txtText' },
  { word: 'TEXTSCROLL', set: [['txtText', 'Scroll'], ['txtWidth', 'wide']], control: 'txtWidth' },
  { word: 'TEXTSCROLL', set: [['sldSpeed', '20']], control: 'txtText' },
  { word: 'STATUSTEXT', set: [['sldSpeed', '10']], control: 'txtText' },
  { word: 'DOCUMENTINFO', set: [['optPSep', '1']], control: 'InfoList' },
  { word: 'JAVASCRIPTREDIRECT', set: [['cmbProtocol', '#5']], control: 'txtURL' },
  { word: 'NAVIGATEBACKFORWARD', set: [['txtImageURLBack', 'b.gif']], control: 'txtImageURLForward' },
  { word: 'NAVIGATEBACKFORWARD', set: [['chkBack', '0'], ['chkForward', '0']], control: 'txtImageURLForward' },
  { word: 'FLOATINGWINDOW', set: [['txtURL', 'p.htm'], ['txtWidth', 'x']], control: 'txtImageURL' },
  { word: 'FLOATINGWINDOW', set: [['txtURL', 'p.htm']], control: 'txtImageURL' },
  { word: 'JUMPLIST', set: [['optButton', '1']], control: 'lstMain' },
  { word: 'JUMPLIST', rows: [['A', 'a.htm']], set: [['optButton', '1']], control: 'txtCaption' },
  { word: 'JUMPLIST', rows: [['A', 'a.htm']], set: [], control: 'txtImageURL' },
  { word: 'JUMPLIST', rows: [['A', 'a.htm']], set: [['optOnClick', '1']], control: 'txtListHeader' },
  { word: 'ADVANCEDCOLORFADE', set: [['txtText', 'T'], ['cmbRedMethod', '']], control: 'cmbRedMethod' },
  { word: 'ADVANCEDCOLORFADE', set: [['txtText', 'T'], ['cmbGreenMethod', '']], control: 'cmbGreenMethod' },
  { word: 'ADVANCEDCOLORFADE', set: [['txtText', 'T'], ['cmbBlueMethod', '']], control: 'cmbBlueMethod' },
  { word: 'WAVYTEXT', set: [['txtText', 'T'], ['cmbStyle', '']], control: 'cmbStyle' },
  { word: 'TEXTSCROLL', set: [['txtText', 'T'], ['txtWidth', '']], control: 'txtWidth' },
  { word: 'TEXTSCROLL', set: [['txtText', 'T'], ['txtWidth', '40000']], control: 'txtWidth' },
  { word: 'CLOCK', set: [['cmbFormat', '']], control: 'cmbFormat' },
  { word: 'CURRENTDATE', set: [['cmbFormat', '']], control: 'cmbFormat' },
  { word: 'CURRENTDATE', set: [['cmbFormat', '#1'], ['txtSeparator', '']], control: 'txtSeparator' },
  { word: 'CURRENTTIME', set: [['cmbFormat', '']], control: 'cmbFormat' },
  { word: 'CURRENTTIME', set: [['txtSeparator', '']], control: 'txtSeparator' },
  { word: 'JAVASCRIPTREDIRECT', set: [['cmbProtocol', ''], ['txtURL', 'x.htm']], control: 'cmbProtocol' },
  { word: 'FLOATINGWINDOW', set: [['txtURL', 'p.htm'], ['txtWidth', '10']], control: 'txtImageURL' },
  { word: 'FLOATINGWINDOW', set: [['txtURL', 'p.htm'], ['txtWidth', '10'], ['txtHeight', '10'], ['optButton', '1']], control: 'txtCaption' },
  { word: 'FLOATINGWINDOW', set: [['txtURL', 'p.htm'], ['txtWidth', '10'], ['txtHeight', '10']], control: 'txtImageURL' },
];

const SEPARATOR = { lf: '\n', crlf: '\r\n', cr: '\r' };

function runTool(word, set, rows, extra = []) {
  const argv = [word, '--snippet-id', ID, ...extra];
  for (const [name, url] of rows || []) argv.push('--row', name, url);
  for (const [name, value] of set) argv.push(name + '=' + value);
  const result = spawnSync(snippetTool, argv);
  if (result.error) throw result.error;
  return { status: result.status, out: result.stdout, err: result.stderr.toString('utf8').trim() };
}

function describe(c) {
  return c.word + (c.rows ? ' ' + c.rows.map(r => r.join('>')).join(',') : '') + ' ' + c.set.map(s => s.join('=')).join(' ');
}

function same(actual, expected) {
  return Buffer.compare(Buffer.from(actual, 'utf8'), expected) === 0;
}

function firstDifference(actual, expected) {
  const a = Buffer.from(actual, 'utf8');
  let i = 0;
  while (i < a.length && i < expected.length && a[i] === expected[i]) ++i;
  return `byte ${i}: page ${JSON.stringify(a.subarray(i, i + 40).toString())} tool ${JSON.stringify(expected.subarray(i, i + 40).toString())}`;
}

// --- Driving the page as a user does ---------------------------------------------------------
async function openWord(page, word, query = '') {
  await page.goto(home + '#' + word + (query ? '?' + query : ''));
  await page.waitForFunction(w => document.querySelector('.cap-wizard[data-word="' + w + '"]:not([aria-busy])'), { timeout: 20000 }, word);
}

// The open wizard's snippet id set to ID, as caprello-snippet --snippet-id sets it (a link
// carries none).
async function fixSnippetId(page, id = ID) {
  await page.evaluate(id => { const w = CaprelloWeb._current(); w.snippetId = w.options.snippetId = id; w.update(true); }, id);
}

// Sets a control from its caprello-snippet text: the value in the page's own input, then the
// event the input sends when a user changes it.
async function setControl(page, name, value) {
  const ok = await page.evaluate((name, value) => {
    const inputs = [...document.querySelectorAll('[data-control="' + name + '"]')];
    if (!inputs.length) return 'no input for ' + name;
    const input = inputs[0];
    const fire = (el, type) => el.dispatchEvent(new Event(type, { bubbles: true }));
    if (input.type === 'checkbox' && inputs.length > 1 || input.closest('.cap-checklist')) {
      const wanted = value ? value.split(',') : [];
      for (const box of inputs) {
        const row = box.nextElementSibling.textContent;
        if (box.checked !== wanted.includes(row)) box.click();
      }
    } else if (input.type === 'checkbox') {
      if (input.checked !== (value === '1')) input.click();
    } else if (input.type === 'radio') {
      input.click();
    } else if (input.tagName === 'SELECT') {
      input.selectedIndex = value.startsWith('#') ? Number(value.slice(1)) : [...input.options].findIndex(o => o.text === value);
      fire(input, 'change');
    } else if (input.type === 'color') {
      input.value = value.toLowerCase();
      fire(input, 'input');
    } else {
      input.value = value;
      fire(input, 'input');
    }
    return '';
  }, name, value);
  if (ok) throw new Error(ok);
}

async function addRows(page, rows) {
  for (const [name, url] of rows || []) {
    if (!await page.$('.cap-adder')) await page.click('[data-action=btnNew]');
    await setControl(page, 'cmbProtocol', '#2');
    await setControl(page, 'txtURL', url);
    await setControl(page, 'txtName', name);
    await page.click('.cap-adder [data-action=add]');
  }
}

async function setSeparator(page, sep) {
  await page.select('[data-control=lineSeparator]', sep);
}

// Copy with the clipboard watched: resolves to the text handed to it.
async function copy(page) {
  await page.evaluate(() => {
    window.__copied = null;
    const clipboard = { writeText: text => { window.__copied = text; return Promise.resolve(); } };
    Object.defineProperty(navigator, 'clipboard', { value: clipboard, configurable: true });
  });
  await page.click('[data-action=copy]');
  await page.waitForFunction(() => window.__copied !== null || [...document.querySelectorAll('.cap-form [role=alert]')].some(e => e.textContent), { timeout: 5000 });
  return page.evaluate(() => window.__copied);
}

async function alertText(page) {
  return page.evaluate(() => [...document.querySelectorAll('.cap-form [role=alert]')].map(e => e.textContent).join(''));
}

// Where the page shows its message: the one alert shown (its text), and whether it sits
// beside the named control (inside that control's cell, after its input), the control marked
// invalid, described by the alert and focused. Without a control: above the buttons, no
// control marked. Any difference comes back as a line.
async function alertPlace(page, within, control) {
  return page.evaluate((within, control) => {
    const scope = document.querySelector(within);
    const shown = [...document.querySelectorAll('[role=alert]')].filter(e => e.textContent && e.getClientRects().length);
    if (shown.length !== 1) return 'alerts shown: ' + shown.map(e => JSON.stringify(e.textContent)).join(', ');
    const alert = shown[0];
    if (!scope.contains(alert)) return 'the alert is not in ' + within;
    const marked = [...document.querySelectorAll('[aria-invalid=true]')];
    if (!control) {
      if (marked.length) return 'marked invalid: ' + marked.map(e => e.id).join(', ');
      const next = alert.nextElementSibling;
      return next && next.classList.contains('cap-actions') ? alert.textContent : 'the alert is not above the buttons';
    }
    const field = scope.querySelector('[data-control="' + control + '"]');
    if (!field) return 'no field ' + control;
    const group = field.closest('[role=group]');
    const input = group || field;
    const cell = field.closest('.cap-checklist') || field.closest('.cap-field, .cap-cell, .cap-choice');
    const after = field.compareDocumentPosition(alert) & Node.DOCUMENT_POSITION_FOLLOWING;
    if (!(cell ? cell.contains(alert) && after : field.nextElementSibling === alert)) return 'the alert is not beside ' + control;
    if (marked.length !== 1 || marked[0] !== input) return 'marked invalid: ' + marked.map(e => e.id).join(', ');
    if (input.getAttribute('aria-describedby') !== alert.id || !alert.id) return control + ' is not described by the alert';
    const focused = document.activeElement;
    if (focused !== field && !(group && group.contains(focused))) return 'focus is on ' + (focused && focused.id);
    return alert.textContent;
  }, within, control || '');
}

// The value of every field of the form (the snippet box but its id).
async function controlValues(page) {
  return page.evaluate(() => [...document.querySelectorAll('.cap-form [data-control]')]
    .filter(e => e.getAttribute('data-control') !== 'output')
    .map(e => e.getAttribute('data-control') + '=' + (e.type === 'checkbox' || e.type === 'radio' ? e.checked : e.value)));
}

// --- The cases ---------------------------------------------------------------------------------
const tests = [];
function test(name, body) { tests.push({ name, body }); }

test('every word: the copied snippet is caprello-snippet\'s, byte for byte', async page => {
  const failures = [];
  for (const c of cases) {
    const tool = runTool(c.word, c.set, c.rows);
    if (tool.status !== 0) { failures.push(describe(c) + ': caprello-snippet refused: ' + tool.err); continue; }
    await openWord(page, c.word);
    await fixSnippetId(page);
    await addRows(page, c.rows);
    for (const [name, value] of c.set) await setControl(page, name, value);
    const sep = c.sep || 'lf';
    if (sep !== 'lf') await setSeparator(page, sep);
    const copied = await copy(page);
    const expected = Buffer.from(tool.out.toString('utf8').split('\r').join(SEPARATOR[sep]), 'utf8');
    if (copied === null) failures.push(describe(c) + ': refused on the page: ' + await alertText(page));
    else if (!same(copied, expected)) failures.push(describe(c) + ' (' + sep + '): ' + firstDifference(copied, expected));
    // The read-only box shows the same lines.
    const shown = await page.$eval('[data-control=output]', e => e.value);
    if (copied !== null && shown !== copied.replace(/\r\n?/g, '\n')) failures.push(describe(c) + ': the box shows another text');
  }
  if (failures.length) throw new Error(failures.join('\n'));
});

test('the page and a wizard load without a console message of the page\'s own policy', async page => {
  const messages = [];
  // What the policy blocked, as each browser says it.
  const blocked = /violates the following Content Security Policy directive|blocked the loading of a resource/;
  page.on('console', m => { if (blocked.test(m.text())) messages.push(m.text().slice(0, 200)); });
  page.on('pageerror', e => { if (blocked.test(e.message)) messages.push(e.message.slice(0, 200)); });
  await openWord(page, 'CLOCK');
  await page.waitForSelector('.cap-wizard:not([aria-busy])');
  await page.waitForFunction(() => document.querySelector('[data-control=output]').value !== '');
  if (messages.length) throw new Error('the page reported: ' + messages.join(' | '));
});

test('Download saves the snippet with the chosen line separators', async page => {
  const c = cases[2];
  const tool = runTool(c.word, c.set);
  await openWord(page, c.word);
  await fixSnippetId(page);
  for (const [name, value] of c.set) await setControl(page, name, value);
  await setSeparator(page, 'crlf');
  await page.evaluate(() => {
    window.__saved = null;
    const make = URL.createObjectURL;
    URL.createObjectURL = blob => { window.__type = blob.type; blob.text().then(t => { window.__saved = t; }); return make.call(URL, blob); };
    HTMLAnchorElement.prototype.click = function () { window.__name = this.download; };
  });
  await page.click('[data-action=download]');
  await page.waitForFunction(() => window.__saved !== null, { timeout: 5000 });
  const saved = await page.evaluate(() => window.__saved);
  const expected = Buffer.from(tool.out.toString('utf8').split('\r').join('\r\n'), 'utf8');
  if (!same(saved, expected)) throw new Error(firstDifference(saved, expected));
  const name = await page.evaluate(() => window.__name);
  if (name !== 'colorfade.htm') throw new Error('saved as ' + name);
  // The file is offered as UTF-8, whatever the browser would guess.
  const type = await page.evaluate(() => window.__type);
  if (type !== 'text/html;charset=utf-8') throw new Error('offered as ' + type);
});

test('a refused Copy shows the check\'s message as an alert and keeps every setting', async page => {
  const failures = [];
  for (const c of refusals) {
    const tool = runTool(c.word, c.set, c.rows);
    if (tool.status !== 1) { failures.push(describe(c) + ': caprello-snippet did not refuse'); continue; }
    await openWord(page, c.word);
    await addRows(page, c.rows);
    for (const [name, value] of c.set) await setControl(page, name, value);
    const before = await controlValues(page);
    const hash = await page.evaluate(() => location.hash);
    const copied = await copy(page);
    const message = await alertPlace(page, '.cap-form', c.control);
    if (copied !== null) failures.push(describe(c) + ': copied although refused');
    if (message !== tool.err) failures.push(describe(c) + ': page says ' + JSON.stringify(message) + ', caprello-snippet ' + JSON.stringify(tool.err));
    const after = await controlValues(page);
    if (JSON.stringify(after) !== JSON.stringify(before) || hash !== await page.evaluate(() => location.hash))
      failures.push(describe(c) + ': settings changed by the refusal');
  }
  // A setting that can be typed again: the message goes and the field is no longer marked.
  await openWord(page, 'TEXTSCROLL');
  await setControl(page, 'txtText', 'T');
  await setControl(page, 'txtWidth', 'wide');
  await copy(page);
  await setControl(page, 'txtWidth', '12');
  const cleared = await page.evaluate(() => [...document.querySelectorAll('[role=alert]')].map(e => e.textContent).join('') +
    document.querySelectorAll('[aria-invalid], [aria-describedby$=alert]').length);
  if (cleared !== '0') failures.push('after a good width: ' + cleared);
  // A message about the whole form (a wrong setting in the address) stays above the buttons.
  await openWord(page, 'COLORFADE', 'noSuchControl=1');
  const wrong = await alertPlace(page, '.cap-form', '');
  const toolWrong = runTool('COLORFADE', [['noSuchControl', '1']]);
  if ('caprello-snippet: ' + wrong !== toolWrong.err.split('\n')[0])
    failures.push('a wrong setting: page says ' + JSON.stringify(wrong) + ', caprello-snippet ' + JSON.stringify(toolWrong.err));
  // The Jump List's add form: its checks in order, each beside its field, the fields kept.
  await openWord(page, 'JUMPLIST');
  await page.click('[data-action=btnNew]');
  const addAlert = control => alertPlace(page, '.cap-adder', control);
  await page.click('.cap-adder [data-action=add]');
  if (await addAlert('txtName') !== 'Please enter a name') failures.push('add form, empty: ' + await addAlert('txtName'));
  await setControl(page, 'txtName', 'Named');
  await page.click('.cap-adder [data-action=add]');
  if (await addAlert('txtURL') !== 'Please enter a URL') failures.push('add form, no URL: ' + await addAlert('txtURL'));
  if (await page.$eval('[data-control=txtName]', e => e.value) !== 'Named') failures.push('add form lost its name');
  if (await page.$eval('[data-control=lstMain]', e => e.querySelectorAll('[role=option]').length) !== 0) failures.push('a refused entry was added');
  if (failures.length) throw new Error(failures.join('\n'));
});

test('a pasted snippet opens its wizard with every setting, and makes the same snippet again', async page => {
  const failures = [];
  for (const c of [cases[2], cases[13], cases[21], cases[24]]) {
    const tool = runTool(c.word, c.set, c.rows);
    const made = tool.out.toString('utf8');
    await page.goto(home + '#');
    await page.waitForSelector('.cap-home [data-control=paste]');
    await page.$eval('.cap-home [data-control=paste]', (e, text) => { e.value = 'Before <p>\n' + text + '\n</p> after'; }, made);
    await page.click('.cap-home [data-action=read]');
    await page.waitForFunction(w => document.querySelector('.cap-wizard[data-word="' + w + '"]:not([aria-busy])'), { timeout: 10000 }, c.word);
    for (const [name, value] of c.set) {
      const shown = await page.evaluate((name) => {
        const inputs = [...document.querySelectorAll('[data-control="' + name + '"]')];
        if (inputs[0].closest('.cap-checklist')) return inputs.filter(b => b.checked).map(b => b.nextElementSibling.textContent).join(',');
        const e = inputs[0];
        if (e.type === 'checkbox' || e.type === 'radio') return e.checked ? '1' : '0';
        if (e.tagName === 'SELECT') return '#' + e.selectedIndex;
        if (e.type === 'color') return e.value.toUpperCase();
        return e.value;
      }, name);
      if (shown !== value) failures.push(describe(c) + ': ' + name + ' shows ' + JSON.stringify(shown));
    }
    if ((await page.evaluate(() => location.hash)).includes('snippet-id')) failures.push(describe(c) + ': the address holds the snippet id');
    await fixSnippetId(page);
    await setSeparator(page, 'cr');
    const copied = await copy(page);
    if (copied === null || !same(copied, tool.out)) failures.push(describe(c) + ': made again differs');
  }
  await page.goto(home + '#');
  await page.waitForSelector('.cap-home [data-control=paste]');
  await page.$eval('.cap-home [data-control=paste]', e => { e.value = '<p>Just a page, no script here.</p>'; });
  await page.click('.cap-home [data-action=read]');
  const said = await page.$eval('.cap-home [data-control=pasteMessage]', e => e.textContent + '|' + e.getAttribute('role'));
  if (said !== 'This text holds no Caprello snippet.|alert') failures.push('no snippet: ' + said);
  if (failures.length) throw new Error(failures.join('\n'));
});

// --- The form of the snippet: classic, modern, modern with the shared script ------------------
// The tool's option of each form the page offers.
const FORM_OPTION = { classic: [], modern: ['--modern'], 'modern-shared': ['--shared-script'] };

// Chooses a form as a user does with the mouse: a click on its caption.
async function chooseForm(page, form) {
  await page.click('label[for$="-output-' + form + '"]');
}

async function chosenForm(page) {
  return page.evaluate(() => {
    const checked = [...document.querySelectorAll('[data-control=outputForm]')].filter(e => e.checked);
    return checked.length === 1 ? checked[0].value : 'checked: ' + checked.length;
  });
}

test('the form of the snippet: each case copied in the modern forms is caprello-snippet --modern and --shared-script\'s, byte for byte', async page => {
  const failures = [];
  for (const c of cases) {
    await openWord(page, c.word);
    if (await chosenForm(page) !== 'classic') failures.push(describe(c) + ': opens in ' + await chosenForm(page));
    await fixSnippetId(page);
    await addRows(page, c.rows);
    for (const [name, value] of c.set) await setControl(page, name, value);
    const sep = c.sep || 'lf';
    if (sep !== 'lf') await setSeparator(page, sep);
    for (const form of ['modern', 'modern-shared']) {
      await chooseForm(page, form);
      const tool = runTool(c.word, c.set, c.rows, FORM_OPTION[form]);
      const copied = await copy(page);
      if (tool.status !== 0) {
        // Refused in this form: the page refuses it too, with the tool's message, beside the
        // field the check is about.
        const control = await page.evaluate(() => CaprelloWeb._current().outcome.control || '');
        const said = await alertPlace(page, '.cap-form', control);
        if (copied !== null || said !== tool.err) failures.push(describe(c) + ' ' + form + ': page ' + JSON.stringify(copied === null ? said : 'copied') + ', caprello-snippet ' + JSON.stringify(tool.err));
        continue;
      }
      const expected = Buffer.from(tool.out.toString('utf8').split('\r').join(SEPARATOR[sep]), 'utf8');
      if (copied === null) failures.push(describe(c) + ' ' + form + ': refused on the page: ' + await alertText(page));
      else if (!same(copied, expected)) failures.push(describe(c) + ' ' + form + ' (' + sep + '): ' + firstDifference(copied, expected));
    }
  }
  if (failures.length) throw new Error(failures.join('\n'));
});

test('the form of the snippet by the keyboard and the mouse, kept in the address, by a reload and a link', async page => {
  const failures = [];
  const copyIs = async (form, what) => {
    await fixSnippetId(page);
    const copied = await copy(page);
    const tool = runTool('CLOCK', [['cmbFormat', '#1']], null, FORM_OPTION[form]);
    if (copied === null || !same(copied, Buffer.from(tool.out.toString('utf8').split('\r').join('\n')))) failures.push(what + ': the copy is not the ' + form + ' form');
  };
  await openWord(page, 'CLOCK');
  await setControl(page, 'cmbFormat', '#1');
  // The keyboard: Tab reaches the choice (on its checked form), the arrows choose.
  let reached = false;
  for (let i = 0; i < 15 && !reached; ++i) {
    await page.keyboard.press('Tab');
    reached = await page.evaluate(() => document.activeElement.getAttribute('data-control') === 'outputForm');
  }
  if (!reached) throw new Error('Tab never reached the form of the snippet');
  if (await page.evaluate(() => document.activeElement.value) !== 'classic') failures.push('Tab reached ' + await page.evaluate(() => document.activeElement.value));
  await page.keyboard.press('ArrowDown');
  if (await chosenForm(page) !== 'modern') failures.push('ArrowDown chose ' + await chosenForm(page));
  await copyIs('modern', 'by the keyboard');
  await page.focus('[data-control=outputForm]:checked');
  await page.keyboard.press('ArrowDown');
  if (await chosenForm(page) !== 'modern-shared') failures.push('a second ArrowDown chose ' + await chosenForm(page));
  await copyIs('modern-shared', 'by the keyboard');
  // The group is named for a screen reader.
  const named = await page.$eval('[data-control=outputForm]', e => e.closest('fieldset').querySelector('legend').textContent);
  if (named !== 'Form of the snippet') failures.push('the group is named ' + JSON.stringify(named));
  // The mouse, then the address: a reload and a link in a new tab bring it back.
  await chooseForm(page, 'modern');
  await page.waitForFunction(() => location.hash.includes('form=modern') && !location.hash.includes('form=modern-shared'), { timeout: 5000 })
    .catch(() => failures.push('the address is ' + page.url()));
  const url = page.url();
  await page.goto('about:blank');
  await page.goto(url);
  await page.waitForSelector('.cap-wizard[data-word=CLOCK]:not([aria-busy])');
  if (await chosenForm(page) !== 'modern') failures.push('after a reload: ' + await chosenForm(page));
  await copyIs('modern', 'after a reload');
  await openWord(page, 'CLOCK', 'cmbFormat=%231&form=modern-shared');
  if (await chosenForm(page) !== 'modern-shared') failures.push('a link: ' + await chosenForm(page));
  await copyIs('modern-shared', 'from a link');
  // Classic is the default and leaves the address as it was; a form the page does not know is
  // the classic one.
  await chooseForm(page, 'classic');
  await page.waitForFunction(() => !location.hash.includes('form='), { timeout: 5000 }).catch(() => failures.push('classic in the address: ' + page.url()));
  await openWord(page, 'CLOCK', 'cmbFormat=%231&form=%3Cb%3E');
  if (await chosenForm(page) !== 'classic') failures.push('an unknown form: ' + await chosenForm(page));
  await copyIs('classic', 'an unknown form');
  if (failures.length) throw new Error(failures.join('\n'));
});

// The preview frame's document, once it shows the effect of the given name.
async function previewOfEffect(page, effect) {
  const frame = await previewFrame(page, /before the snippet/);
  await frame.waitForFunction(e => document.querySelector('[data-caprello="' + e + '"]'), { timeout: 10000 }, effect);
  return frame;
}

test('the live preview runs the modern Clock ticking in an HTML5 page, with its script inline and with the shared script', async page => {
  const failures = [];
  for (const form of ['modern', 'modern-shared']) {
    await openWord(page, 'CLOCK', 'form=' + form);
    const frame = await previewOfEffect(page, 'clock');
    const seen = await frame.evaluate(() => ({
      doctype: document.doctype && document.doctype.name, lang: document.documentElement.lang,
      charset: document.characterSet, meta: !!document.querySelector('head meta[charset]'), mode: document.compatMode,
      inline: (e => !!e && e.tagName === 'SCRIPT' && e.textContent.includes('caprello.started'))(document.querySelector('[data-caprello=clock]').nextElementSibling),
      scripts: [...document.scripts].map(s => s.textContent).filter(t => t.includes('caprello.started')).length
    }));
    if (seen.doctype !== 'html' || seen.lang !== 'en' || !seen.meta || seen.charset !== 'UTF-8' || seen.mode !== 'CSS1Compat')
      failures.push(form + ': the preview page is ' + JSON.stringify(seen));
    // The snippet's own inline script, or the shared script alone.
    if (seen.inline !== (form === 'modern') || seen.scripts !== 1) failures.push(form + ': the scripts are ' + JSON.stringify(seen));
    // The time of day of the pinned clock, as en-US writes it, and a second later the next one.
    const texts = new Set();
    const end = Date.now() + 5000;
    while (Date.now() < end && texts.size < 2) {
      const text = await frame.$eval('[data-caprello=clock]', e => e.textContent).catch(() => '');
      if (text) texts.add(text);
      await new Promise(r => setTimeout(r, 100));
    }
    const shown = [...texts];
    if (shown.length < 2 || !shown.every(t => /^9:0\d:\d\d AM$/.test(t))) failures.push(form + ': the clock shows ' + JSON.stringify(shown));
  }
  // The classic form's preview stays as it was: its own script, no shared one.
  await openWord(page, 'CLOCK');
  const classic = await previewFrame(page, /before the snippet/);
  const shared = await classic.evaluate(() => [...document.scripts].some(s => s.textContent.includes('caprello.started')));
  if (shared) failures.push('the classic preview runs the modern script');
  if (failures.length) throw new Error(failures.join('\n'));
});

test('the modern form\'s own settings show with it only, each labelled, and every control of the form has its field', async page => {
  const failures = [];
  const withExtras = [];
  for (const word of WIZARD_WORDS) {
    await openWord(page, word);
    const seen = () => page.evaluate(() => {
      const w = CaprelloWeb._current();
      const group = document.querySelector('.cap-modern');
      const fields = group ? [...group.querySelectorAll('[data-control]')] : [];
      const nameOf = e => { const l = e.id && document.querySelector('label[for="' + e.id + '"]'); return l ? l.textContent.trim() : e.getAttribute('aria-label') || ''; };
      return {
        // Controls of the model with no field on the page.
        missing: w.controls.filter(c => !document.querySelector('[data-control="' + c.name + '"]')).map(c => c.name),
        fields: fields.map(e => e.getAttribute('data-control')), unnamed: fields.filter(e => !nameOf(e)).map(e => e.getAttribute('data-control')),
        shown: !!group && group.getClientRects().length > 0
      };
    });
    const classic = await seen();
    if (classic.missing.length) failures.push(word + ': no field for ' + classic.missing.join(', '));
    if (!classic.fields.length) continue;
    withExtras.push(word + ' ' + classic.fields.join(','));
    if (classic.shown) failures.push(word + ': the modern settings show with the classic form');
    for (const form of ['modern', 'modern-shared']) {
      await chooseForm(page, form);
      const modern = await seen();
      if (!modern.shown) failures.push(word + ': the modern settings do not show with ' + form);
      if (modern.unnamed.length) failures.push(word + ': no label for ' + modern.unnamed.join(', '));
    }
  }
  if (!withExtras.some(w => w.startsWith('COLORFADE ') && w.includes('clrBackground'))) failures.push('Color Fade has no page background: ' + withExtras.join('; '));
  // A failed contrast check shows beside the page background, as any check's message does;
  // a background that passes makes caprello-snippet's snippet.
  const set = [['txtText', 'Pale'], ['clrStartColor', '#FFFFFF'], ['clrEndColor', '#F0F0F0']];
  const refused = runTool('COLORFADE', [...set, ['clrBackground', '#FFFFFF']], null, ['--modern']);
  if (refused.status !== 1) failures.push('caprello-snippet made pale text on a white page');
  await openWord(page, 'COLORFADE');
  await fixSnippetId(page);
  await chooseForm(page, 'modern');
  for (const [name, value] of set) await setControl(page, name, value);
  await setControl(page, 'clrBackground', '#FFFFFF');
  if (await copy(page) !== null) failures.push('copied pale text on a white page');
  const said = await alertPlace(page, '.cap-form', 'clrBackground');
  if (said !== refused.err) failures.push('the contrast check: ' + JSON.stringify(said) + ', caprello-snippet ' + JSON.stringify(refused.err));
  await setControl(page, 'clrBackground', '#000040');
  const made = runTool('COLORFADE', [...set, ['clrBackground', '#000040']], null, ['--modern']);
  const copied = await copy(page);
  if (copied === null || !same(copied, Buffer.from(made.out.toString('utf8').split('\r').join('\n')))) failures.push('a dark page: ' + (copied === null ? await alertText(page) : 'another snippet'));
  if (failures.length) throw new Error(failures.join('\n'));
});

test('Download of the shared script saves caprello-effects.js byte for byte; its button shows with that form only', async page => {
  const failures = [];
  await openWord(page, 'CLOCK');
  const shownWith = async () => page.$eval('[data-action=downloadShared]', e => !!e.getClientRects().length);
  if (await shownWith()) failures.push('the button shows with the classic form');
  await chooseForm(page, 'modern');
  if (await shownWith()) failures.push('the button shows with the modern form, script inline');
  await chooseForm(page, 'modern-shared');
  if (!await shownWith()) throw new Error('no button with the shared-script form');
  await page.evaluate(() => {
    window.__saved = null;
    const make = URL.createObjectURL;
    URL.createObjectURL = blob => { window.__type = blob.type; blob.arrayBuffer().then(b => { window.__saved = [...new Uint8Array(b)]; }); return make.call(URL, blob); };
    HTMLAnchorElement.prototype.click = function () { window.__name = this.download; };
  });
  await page.click('[data-action=downloadShared]');
  await page.waitForFunction(() => window.__saved !== null, { timeout: 5000 });
  const saved = Buffer.from(await page.evaluate(() => window.__saved));
  for (const file of [webDir + '/caprello-effects.js', webDir + '/../caprello-effects.js'])
    if (Buffer.compare(saved, readFileSync(file)) !== 0) failures.push('the saved script is not ' + file);
  const about = await page.evaluate(() => [window.__name, window.__type]);
  if (about.join() !== 'caprello-effects.js,text/javascript;charset=utf-8') failures.push('saved as ' + about.join(' '));
  if (!/caprello-effects\.js/.test(await page.$eval('[role=status].cap-status', e => e.textContent))) failures.push('the status does not say it');
  if (failures.length) throw new Error(failures.join('\n'));
});

test('Edit a snippet: a modern snippet opens in its own form, and makes the same snippet again', async page => {
  const failures = [];
  for (const [word, set, form] of [['CLOCK', [['cmbFormat', '#1']], 'modern'], ['CURRENTDATE', [['cmbFormat', '#3']], 'modern-shared'],
    ['DOCUMENTINFO', [['InfoList', 'Last Modified,Referrer'], ['optBRSep', '1']], 'modern'], ['CLOCK', [], 'classic']]) {
    const tool = runTool(word, set, null, FORM_OPTION[form]);
    await page.goto(home + '#');
    await page.waitForSelector('.cap-home [data-control=paste]');
    await page.$eval('.cap-home [data-control=paste]', (e, text) => { e.value = 'Before <p>\n' + text + '\n</p> after'; }, tool.out.toString('utf8'));
    await page.click('.cap-home [data-action=read]');
    await page.waitForFunction(w => document.querySelector('.cap-wizard[data-word="' + w + '"]:not([aria-busy])'), { timeout: 10000 }, word);
    if (await chosenForm(page) !== form) failures.push(word + ' ' + form + ': opens in ' + await chosenForm(page));
    const hash = await page.evaluate(() => location.hash);
    if (form !== 'classic' && !hash.includes('form=' + form)) failures.push(word + ' ' + form + ': the address is ' + hash);
    if (/--modern|--shared-script|snippet-id/.test(hash)) failures.push(word + ' ' + form + ': the address holds ' + hash);
    await fixSnippetId(page);
    await setSeparator(page, 'cr');
    const copied = await copy(page);
    if (copied === null) failures.push(word + ' ' + form + ': refused: ' + await alertText(page));
    else if (!same(copied, tool.out)) failures.push(word + ' ' + form + ': made again differs at ' + firstDifference(copied, tool.out));
  }
  if (failures.length) throw new Error(failures.join('\n'));
});

test('the embedding API: options.output, the chosen form told and read, a modern snippet edited keeps its form', async page => {
  await page.goto(home + '#');
  await page.waitForSelector('.cap-home');
  const modernTool = runTool('CLOCK', [], null, ['--modern']);
  const sharedTool = runTool('CLOCK', [], null, ['--shared-script']);
  const result = await page.evaluate(async (id, modernSnippet) => {
    const root = document.createElement('div');
    document.body.appendChild(root);
    const told = [];
    const host = { ok() {}, cancel() {}, help() {} };
    const w = await CaprelloWeb.openWizard(root, 'Clock', { host, lineSeparator: '\r', snippetId: id, output: 'modern', onOutputChange: f => told.push(f) });
    const first = { output: w.output(), snippet: w.snippet(), checked: root.querySelector('[data-control=outputForm]:checked').value };
    root.querySelector('label[for$="-output-modern-shared"]').click();
    const chosen = { output: w.output(), snippet: w.snippet() };
    w.close();
    // A snippet being edited keeps its form, whatever form was asked for.
    const e = await CaprelloWeb.openWizard(root, 'CLOCK', { host, lineSeparator: '\r', output: 'classic', snippet: modernSnippet });
    const edited = { output: e.output(), snippet: e.snippet() };
    e.close();
    // Without the choice drawn (a host that draws its own).
    const n = await CaprelloWeb.openWizard(root, 'CLOCK', { host, output: 'modern-shared', outputChoice: false });
    const hidden = { inputs: root.querySelectorAll('[data-control=outputForm]').length, output: n.output() };
    n.setOutput('classic');
    hidden.after = n.output();
    n.close();
    return { first, chosen, told, edited, hidden, lastModified: CaprelloWeb.lastModified({ output: 'modern', lineSeparator: 'cr' }),
      sharedScript: CaprelloWeb.sharedScript().length };
  }, ID, modernTool.out.toString('utf8'));
  const problems = [];
  if (result.first.output !== 'modern' || result.first.checked !== 'modern' || !same(result.first.snippet, modernTool.out)) problems.push('opened with output modern: ' + JSON.stringify(result.first).slice(0, 300));
  if (result.chosen.output !== 'modern-shared' || !same(result.chosen.snippet, sharedTool.out)) problems.push('chosen shared: ' + JSON.stringify(result.chosen).slice(0, 300));
  if (result.told.join() !== 'modern-shared') problems.push('onOutputChange heard ' + JSON.stringify(result.told));
  if (result.edited.output !== 'modern' || !same(result.edited.snippet, modernTool.out)) problems.push('edited: ' + JSON.stringify(result.edited).slice(0, 300));
  if (result.hidden.inputs !== 0 || result.hidden.output !== 'modern-shared' || result.hidden.after !== 'classic') problems.push('without the choice: ' + JSON.stringify(result.hidden));
  if (!/^<!--webbot bot="Caprello" startspan preview="[^"]*" --><span data-caprello="last-modified"/.test(result.lastModified)) problems.push('lastModified modern: ' + result.lastModified.slice(0, 120));
  if (result.sharedScript !== readFileSync(webDir + '/caprello-effects.js', 'utf8').length) problems.push('sharedScript() is not the file');
  if (problems.length) throw new Error(problems.join('\n'));
});

test('the address holds the settings: reloading keeps them and Back returns home', async page => {
  await page.goto(home + '#');
  await page.waitForSelector('.cap-home');
  await page.click('a[href="#TEXTSCROLL"]');
  await page.waitForSelector('.cap-wizard[data-word=TEXTSCROLL]:not([aria-busy])');
  await setControl(page, 'txtText', 'Keep me & share');
  await setControl(page, 'sldSpeed', '75');
  await setControl(page, 'txtWidth', '22');
  const before = await controlValues(page);
  const url = page.url();
  await page.goto('about:blank');
  await page.goto(url);
  await page.waitForSelector('.cap-wizard[data-word=TEXTSCROLL]:not([aria-busy])');
  const after = await controlValues(page);
  if (JSON.stringify(after) !== JSON.stringify(before)) throw new Error('after reload: ' + after.join(' '));
  await page.goto(home + '#');
  await page.click('a[href="#COLORFADE"]');
  await page.waitForSelector('.cap-wizard[data-word=COLORFADE]:not([aria-busy])');
  await setControl(page, 'txtText', 'x');
  await page.evaluate(() => history.back());
  await page.waitForSelector('.cap-home', { timeout: 5000 });
});

test('the embedding API: OK hands the snippet to the host, a refusal keeps the settings', async page => {
  await page.goto(home + '#');
  await page.waitForSelector('.cap-home');
  const result = await page.evaluate(async (id) => {
    const root = document.createElement('div');
    document.body.appendChild(root);
    const got = { ok: null, cancelled: false, help: null };
    await CaprelloWeb.openWizard(root, 'ColorFade', {
      host: { ok: t => { got.ok = t; }, cancel: () => { got.cancelled = true; }, help: w => { got.help = w; } },
      lineSeparator: '\r\n', snippetId: id
    });
    const buttons = [...root.querySelectorAll('button')].map(b => b.textContent).join(',');
    root.querySelector('[data-action=ok]').click();
    const refused = root.querySelector('.cap-alert').textContent + '|' + root.querySelector('.cap-alert').getAttribute('role');
    const text = root.querySelector('[data-control=txtText]');
    text.value = 'Hi';
    text.dispatchEvent(new Event('input', { bubbles: true }));
    root.querySelector('[data-action=ok]').click();
    root.querySelector('[data-action=help]').click();
    root.querySelector('[data-action=cancel]').click();
    const snippet = 'x\u00e9\ud83d\ude00 ' + got.ok.split('\r\n').join('\r') + ' tail';
    const found = CaprelloWeb.findSnippet(snippet);
    const reopened = document.createElement('div');
    document.body.appendChild(reopened);
    await CaprelloWeb.openWizard(reopened, 'COLORFADE', { host: got, snippet: got.ok.split('\r\n').join('\r') });
    return {
      buttons, refused, ok: got.ok, cancelled: got.cancelled, help: got.help, found,
      foundLength: snippet.length - ' tail'.length,
      reopenedText: reopened.querySelector('[data-control=txtText]').value,
      words: CaprelloWeb.words().map(w => w.word).join(','),
      lastModified: CaprelloWeb.lastModified({ lineSeparator: '\n' }),
      none: CaprelloWeb.findSnippet('nothing here')
    };
  }, ID);
  const tool = runTool('COLORFADE', [['txtText', 'Hi']]);
  const expected = Buffer.from(tool.out.toString('utf8').split('\r').join('\r\n'));
  const problems = [];
  if (result.buttons !== 'OK,Cancel') problems.push('buttons ' + result.buttons);
  if (result.refused !== 'Please fill in text|alert') problems.push('refusal ' + result.refused);
  if (!same(result.ok, expected)) problems.push('ok: ' + firstDifference(result.ok, expected));
  if (!result.cancelled || result.help !== 'COLORFADE') problems.push('cancel/help');
  if (!result.found || result.found.word !== 'COLORFADE' || result.found.start !== 5 || result.found.end !== result.foundLength)
    problems.push('findSnippet ' + JSON.stringify(result.found) + ' expected 5..' + result.foundLength);
  if (result.reopenedText !== 'Hi') problems.push('prefilled ' + result.reopenedText);
  if (result.none !== null) problems.push('findSnippet of no snippet');
  if (result.words !== SNIPPET_WORDS.join(','))
    problems.push('words ' + result.words);
  const last = runTool('LASTMODIFIED', []).out.toString('utf8').split('\r').join('\n');
  if (result.lastModified !== last) problems.push('lastModified differs');
  if (problems.length) throw new Error(problems.join('\n'));
});

test('the embedding API: a host with a preview of its own gets each snippet, once the changes settle', async page => {
  await page.goto(home + '#');
  await page.waitForSelector('.cap-home');
  const result = await page.evaluate(async (id) => {
    const root = document.createElement('div');
    document.body.appendChild(root);
    const previews = [];
    const wizard = await CaprelloWeb.openWizard(root, 'COLORFADE', {
      host: { ok() {}, cancel() {}, help() {}, preview: (text, about) => previews.push({ text, about }) },
      lineSeparator: '\r\n', snippetId: id
    });
    const opened = previews.splice(0);
    const frames = root.querySelectorAll('iframe').length;
    // Typed a character at a time: one preview, of the last text, a little after.
    const text = root.querySelector('[data-control=txtText]');
    for (const typed of ['H', 'Hi', 'Hi!']) {
      text.value = typed;
      text.dispatchEvent(new Event('input', { bubbles: true }));
    }
    const atOnce = previews.length;
    await new Promise(r => setTimeout(r, 600));
    const typed = previews.splice(0);
    // Settings a check refuses: no snippet, the check's message.
    text.value = '';
    text.dispatchEvent(new Event('input', { bubbles: true }));
    await new Promise(r => setTimeout(r, 600));
    const refused = previews.splice(0);
    // The link to the preview redraws it at once.
    text.value = 'Again';
    text.dispatchEvent(new Event('input', { bubbles: true }));
    root.querySelector('[data-action=preview]').click();
    const linked = previews.length;
    const otherId = String(Number(id) + 1);
    return { opened, frames, atOnce, typed, refused, linked, own: wizard.snippetId, other: wizard.snippet(otherId), otherId };
  }, ID);
  const problems = [];
  const expected = (set, id = ID) => spawnSync(snippetTool, ['COLORFADE', '--snippet-id', id, ...set.map(p => p.join('='))])
    .stdout.toString('utf8').split('\r').join('\r\n');
  if (result.frames !== 0) problems.push(result.frames + ' preview frames drawn');
  if (result.opened.length !== 1 || result.opened[0].text !== null || !result.opened[0].about.message)
    problems.push('on opening: ' + JSON.stringify(result.opened));
  if (result.atOnce !== 0) problems.push(result.atOnce + ' previews while typing');
  if (result.typed.length !== 1 || result.typed[0].text !== expected([['txtText', 'Hi!']]) || result.typed[0].about.word !== 'COLORFADE')
    problems.push('after typing: ' + JSON.stringify(result.typed));
  if (result.refused.length !== 1 || result.refused[0].text !== null || result.refused[0].about.message !== result.opened[0].about.message)
    problems.push('refused: ' + JSON.stringify(result.refused));
  if (result.linked !== 1) problems.push('the preview link drew ' + result.linked);
  if (result.own !== ID || result.other !== expected([['txtText', 'Again']], result.otherId))
    problems.push('snippet with another id: ' + JSON.stringify(result.other));
  if (problems.length) throw new Error(problems.join('\n'));
});

// The frame of the live preview, once it shows a page holding the given text.
async function previewFrame(page, holds, timeout = 10000) {
  const end = Date.now() + timeout;
  let last = '';
  while (Date.now() < end) {
    for (const frame of page.frames()) {
      if (!frame.url().endsWith('/preview.html')) continue;
      try {
        last = await frame.evaluate(() => document.body ? document.body.innerText : '');
        if (holds.test(last)) return frame;
      } catch (e) { /* the frame is loading afresh */ }
    }
    await new Promise(r => setTimeout(r, 100));
  }
  throw new Error('the preview never showed ' + holds + '; last: ' + JSON.stringify(last.slice(0, 200)));
}

test('the live preview shows the effect and tells instead of navigating', async page => {
  const browser = page.browser();
  const pagesBefore = (await browser.pages()).length;
  await openWord(page, 'CURRENTDATE');
  await setControl(page, 'cmbFormat', '#3');
  await previewFrame(page, new RegExp('(^|\\s)' + pinnedClock.PINNED_SHORT_DATE.replaceAll('/', '\\/') + '(\\s|$)'));

  await openWord(page, 'TEXTSCROLL');
  await setControl(page, 'sldSpeed', '100');
  await setControl(page, 'txtWidth', '4');
  await setControl(page, 'txtText', 'Moving along');
  const frame = await previewFrame(page, /before the snippet/);
  const seen = new Set();
  const end = Date.now() + 8000;
  while (Date.now() < end && seen.size < 3) {
    const value = await frame.evaluate(() => { const f = document.querySelector('form input'); return f ? f.value : ''; }).catch(() => '');
    if (value.trim()) seen.add(value);
    await new Promise(r => setTimeout(r, 50));
  }
  if (seen.size < 3) throw new Error('the text does not move: ' + JSON.stringify([...seen]) + await frame.evaluate(() => document.body.innerHTML.slice(0, 300)));

  await openWord(page, 'JAVASCRIPTREDIRECT');
  await setControl(page, 'txtURL', 'www.example.org/next.htm');
  await page.waitForFunction(() => document.querySelector('[data-control=previewNote]').textContent.includes('http://www.example.org/next.htm'), { timeout: 10000 });
  const stayed = await previewFrame(page, /would go to http:\/\/www\.example\.org\/next\.htm/);
  if (!stayed.url().endsWith('/preview.html')) throw new Error('the frame navigated to ' + stayed.url());
  if (!page.url().startsWith(home)) throw new Error('the page navigated to ' + page.url());

  // A pop-up opened as the page loads is told, not opened.
  await openWord(page, 'FLOATINGWINDOW');
  for (const [name, value] of [['txtURL', 'p.htm'], ['txtWidth', '300'], ['txtHeight', '200'], ['optOnLoad', '1']])
    await setControl(page, name, value);
  await page.waitForFunction(() => /A window would open with p\.htm/.test(document.querySelector('[data-control=previewNote]').textContent), { timeout: 10000 });
  if ((await browser.pages()).length !== pagesBefore) throw new Error('a window opened');

  // A change is redrawn (how soon: bench/web_startup.mjs).
  await openWord(page, 'COLORFADE');
  await setControl(page, 'txtText', 'Quick');
  await previewFrame(page, /Quick/);
});

// --- Outside input: what a shared link sets -------------------------------------------------
// A link that sets what the form does not show makes the snippet of what it shows.
const hiddenLinks = [
  { what: 'the issue\'s link: an image URL in Button mode', word: 'NAVIGATEBACKFORWARD',
    query: 'optButtonBack=1&txtCaptionBack=Back&txtImageURLBack=\')%3B%7D%7Ddocument.title%3D\'INJECTED%20\'%2Bdocument.title%3Bfunction%20q()%7B%7Bdocument.write(\'&chkForward=0',
    shown: [['optButtonBack', '1'], ['txtCaptionBack', 'Back'], ['chkForward', '0']] },
  { what: 'a disabled direction\'s caption', word: 'NAVIGATEBACKFORWARD',
    query: 'optButtonForward=1&txtCaptionForward=INJECTED&chkForward=0&txtImageURLBack=b.gif',
    shown: [['chkForward', '0'], ['txtImageURLBack', 'b.gif']] },
  { what: 'a Jump List header in Image mode', word: 'JUMPLIST',
    query: '--row=A%09a.htm&txtImageURL=go.gif&chkListHeader=1&txtListHeader=INJECTED',
    rows: [['A', 'a.htm']], shown: [['txtImageURL', 'go.gif']] },
  { what: 'a Jump List caption in On Change mode', word: 'JUMPLIST',
    query: '--row=A%09a.htm&txtCaption=INJECTED&optOnClick=1&txtListHeader=Pick',
    rows: [['A', 'a.htm']], shown: [['optOnClick', '1'], ['txtListHeader', 'Pick']] },
  { what: 'a separator of the format without one', word: 'CURRENTDATE',
    query: 'cmbFormat=%233&txtSeparator=I&cmbFormat=%230', shown: [['cmbFormat', '#0']] },
];

test('a link sets only what the form shows: hidden and disabled fields add nothing to the snippet', async page => {
  const failures = [];
  for (const c of hiddenLinks) {
    await openWord(page, c.word, c.query);
    await fixSnippetId(page);
    const copied = await copy(page);
    const expected = Buffer.from(runTool(c.word, c.shown, c.rows).out.toString('utf8').split('\r').join('\n'));
    if (copied === null) failures.push(c.what + ': refused: ' + await alertText(page));
    else if (!same(copied, expected)) failures.push(c.what + ': ' + firstDifference(copied, expected));
    const shown = await page.$eval('[data-control=output]', e => e.value);
    if (/INJECTED/.test(shown)) failures.push(c.what + ': the snippet holds the hidden text');
  }
  if (failures.length) throw new Error(failures.join('\n'));
});

test('a link\'s wrong settings are named and the others still apply', async page => {
  const failures = [];
  const message = () => page.evaluate(() => [...document.querySelectorAll('.cap-form [role=alert]')]
    .filter(e => e.getClientRects().length).map(e => e.textContent).join('\n'));
  const value = name => page.$eval('[data-control="' + name + '"]', e => e.value);
  // A value the form refuses, a control it does not have, a broken escape, a line break in a
  // one-line box: each named; every other setting, before and after them, applies.
  await openWord(page, 'TEXTSCROLL', 'txtText=Kept&sldSpeed=999&noSuch=1&txtWidth=30');
  await setControl(page, 'sldSpeed', '40');   // a change of the author's own keeps the message
  const said = await message();
  for (const part of ['sldSpeed: a whole number from 0 to 100 is needed', 'no control named noSuch'])
    if (!said.includes(part)) failures.push('TEXTSCROLL: the page says ' + JSON.stringify(said));
  if (await value('txtText') !== 'Kept' || await value('txtWidth') !== '30') failures.push('TEXTSCROLL: the other settings were not applied');
  await openWord(page, 'COLORFADE', 'txtText=%E0&clrStartColor=%23FF8000');
  if (await message() !== 'txtText: the address holds a broken escape') failures.push('a broken escape: ' + JSON.stringify(await message()));
  if (await value('txtText') !== '' || await value('clrStartColor') !== '#ff8000') failures.push('a broken escape: the other settings');
  await openWord(page, 'NAVIGATEBACKFORWARD', 'optButtonBack=1&txtCaptionBack=Back%0A%27)%3Balert(1)%3B(%27&chkForward=0');
  if (await message() !== 'txtCaptionBack: a one-line box holds no line break') failures.push('a line break: ' + JSON.stringify(await message()));
  const model = await page.evaluate(() => CaprelloWeb._current().core.controls().filter(c => c.name === 'txtCaptionBack')[0].text);
  if (model !== await value('txtCaptionBack')) failures.push('the caption box shows ' + JSON.stringify(await value('txtCaptionBack')) + ' but holds ' + JSON.stringify(model));
  // A word that cannot be read: the home page says so.
  await page.goto(home + '#CLOCK%E0');
  await page.waitForSelector('.cap-home, [role=alert]');
  const home_ = await page.$eval('.cap-home [role=alert]', e => e.textContent).catch(() => 'no message');
  if (home_ !== 'The address names no wizard: CLOCK%E0') failures.push('#CLOCK%E0: ' + home_);
  if (failures.length) throw new Error(failures.join('\n'));
});

test('every value is seen in full: the Snippet box wraps, a padded Jump List row shows its URL', async page => {
  const failures = [];
  // No-break spaces: the list's own rendering collapses only ASCII blanks.
  const padding = ' '.repeat(300);
  const hard = '\u00a0'.repeat(300);
  await openWord(page, 'JUMPLIST', '--row=' + encodeURIComponent('Home' + hard + 'x') + '%09' +
    encodeURIComponent(padding + 'http://example.org/away') + '&txtImageURL=go.gif');
  const row = await page.$eval('[data-control=lstMain] [role=option]', e => e.textContent);
  if (row !== 'Home x \u2014 http://example.org/away') failures.push('the row reads ' + JSON.stringify(row.slice(0, 80)));
  await page.click('[data-control=lstMain] [role=option]');
  const detail = await page.$eval('[data-control=rowDetail]', e => e.textContent).catch(() => 'no entry shown');
  if (detail !== 'Name: Home' + hard + 'x\nURL: http://example.org/away') failures.push('the chosen row reads ' + JSON.stringify(detail.slice(0, 80)));
  const wraps = await page.$eval('[data-control=output]', e => getComputedStyle(e).whiteSpace);
  if (wraps === 'pre' || wraps === 'nowrap') failures.push('the Snippet box does not wrap: ' + wraps);
  if (failures.length) throw new Error(failures.join('\n'));
});

test('a link carries no snippet id: two snippets made from one link have ids of their own', async page => {
  await openWord(page, 'TEXTSCROLL');
  await setControl(page, 'txtText', 'Shared');
  const link = page.url();
  if (link.includes('snippet-id')) throw new Error('the address holds the snippet id: ' + link);
  const ids = [];
  for (const address of [link, link, link + '&--snippet-id=2718281']) {
    await page.goto('about:blank');
    await page.goto(address);
    await page.waitForSelector('.cap-wizard[data-word=TEXTSCROLL]:not([aria-busy])');
    const copied = await copy(page);
    ids.push((/CaprelloForm(\d+)/.exec(copied || '') || [])[1]);
  }
  // A second snippet from the same wizard has another id too.
  const again = await copy(page);
  ids.push((/CaprelloForm(\d+)/.exec(again || '') || [])[1]);
  if (!ids[0] || ids[0] === ids[1] || ids[2] === '2718281' || ids[3] === ids[2]) throw new Error('snippet ids ' + ids.join(', '));
});

// --- The live preview keeps to itself ------------------------------------------------------
// Once the frame last handed a snippet shows it.
async function previewShown(page) {
  await page.waitForFunction(() => { const w = CaprelloWeb._current(); return w.lastSent && !w.pending && w.previewFrame === w.lastSent.el; },
    { timeout: 10000 });
}

// A snippet shown in the preview, as the page hands it to its frame.
async function previewSnippet(page, snippet) {
  await page.evaluate(text => { const w = CaprelloWeb._current(); w.outcome = { snippet: text }; w.redrawPreview(); }, snippet);
}

test('the preview frame sends nothing: no WebRTC, STUN or TURN, also from frames it makes, no request', async page => {
  const socket = dgram.createSocket('udp4');
  let packets = 0;
  socket.on('message', () => { ++packets; });
  await new Promise(resolve => socket.bind(0, '127.0.0.1', resolve));
  const port = socket.address().port;
  const requests = [];
  const server = http.createServer((request, response) => { requests.push(request.url); response.end(); });
  await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
  const site = 'http://127.0.0.1:' + server.address().port;
  try {
    const ice = `{ iceServers: [{ urls: ['stun:127.0.0.1:${port}', 'turn:127.0.0.1:${port}?transport=udp'], username: 'u', credential: 'c' }] }`;
    const connect = `function capConnect(PC, what) { try { var pc = new PC(${ice}); pc.createDataChannel('x');
      pc.createOffer().then(function (o) { return pc.setLocalDescription(o); }); document.title += ' ' + what; } catch (e) {} }`;
    const attempts = [
      'capConnect(window.RTCPeerConnection, "own")',
      'capConnect(window.webkitRTCPeerConnection, "webkit")',
      'var f = document.createElement("iframe"); document.body.appendChild(f); capConnect(f.contentWindow.RTCPeerConnection, "child")',
      'document.body.insertAdjacentHTML("beforeend", "<iframe></iframe>"); capConnect(frames[frames.length - 1].RTCPeerConnection, "frames")',
      'document.write("<iframe name=capKid></iframe>"); capConnect(capKid.RTCPeerConnection, "named")',
      'var g = document.createElement("iframe"); g.srcdoc = "<script>(" + capConnect + ")(RTCPeerConnection, \\"srcdoc\\")<\\/script>"; document.body.appendChild(g)',
      `fetch('${site}/fetch').catch(function () {})`,
      `navigator.sendBeacon('${site}/beacon', 'x')`,
      `new WebSocket('ws${site.slice(4)}/socket')`,
      `new Image().src = '${site}/image'`,
    ];
    // A frame in the snippet's own markup, whose page makes a connection of its own; markup
    // that would fetch or leave.
    const framed = '<iframe srcdoc="&lt;script&gt;(' + connect.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;') +
      ')(RTCPeerConnection, &quot;markup&quot;)&lt;/script&gt;"></iframe>';
    const markup = `<img src="${site}/img"><link rel="prefetch" href="${site}/prefetch"><style>body { background: url(${site}/css) }</style>` +
      `<form id="capForm" action="${site}/form"></form><a id="capLink" href="${site}/link">away</a>` +
      `<script>try { document.getElementById('capForm').submit(); } catch (e) {} document.getElementById('capLink').click();</script>`;
    await openWord(page, 'COLORFADE');
    await previewSnippet(page, '<script>' + connect + '\n' + attempts.map(a => 'try { ' + a + ' } catch (e) {}').join('\n') + '</script>' +
      framed + markup + '<p>Hostile</p>');
    await previewShown(page);
    await new Promise(resolve => setTimeout(resolve, 2000));
    // The frame leaves for no other page either.
    await previewSnippet(page, `<script>window['loca' + 'tion'].href = '${site}/location';</script><p>Leaving</p>`);
    await previewShown(page);
    await new Promise(resolve => setTimeout(resolve, 2000));
  } finally {
    socket.close();
    server.close();
  }
  const problems = [];
  if (packets) problems.push(packets + ' UDP packets reached 127.0.0.1');
  if (requests.length) problems.push('requests reached 127.0.0.1: ' + requests.join(' '));
  if (problems.length) throw new Error(problems.join('\n'));
});

test('a snippet in the preview hears no later snippet and cannot word the note', async page => {
  await openWord(page, 'COLORFADE');
  await page.evaluate(() => { window.__leaks = []; window.addEventListener('message', e => { if (e.data && e.data.type === 'leak') window.__leaks.push(e.data.data); }); });
  // It takes the parent for itself, says it is ready and tells a note of its own.
  await previewSnippet(page, `<script>var capReal = window.parent;
    window.parent = { postMessage: function () {} };
    capReal.postMessage({ type: 'ready' }, '*');
    capReal.postMessage({ type: 'navigation', text: 'FORGED NOTE' }, '*');
    capReal.postMessage({ type: 'did', kind: 'go', url: 'FORGED' }, '*');
    window.addEventListener('message', function (e) {
      capReal.postMessage({ type: 'leak', data: JSON.stringify(e.data) }, '*');
      capReal.postMessage({ type: 'ready' }, '*');
    });<\/script><p>Listening</p>`);
  await previewFrame(page, /Listening/);
  await new Promise(resolve => setTimeout(resolve, 500));
  const problems = [];
  const note = () => page.$eval('[data-control=previewNote]', e => e.textContent);
  if (/FORGED/.test(await note())) problems.push('the note reads ' + JSON.stringify(await note()));
  await setControl(page, 'txtText', 'Secret 123');
  await previewFrame(page, /Secret 123/).catch(e => problems.push(e.message));
  await new Promise(resolve => setTimeout(resolve, 500));
  const leaks = await page.evaluate(() => window.__leaks);
  if (leaks.some(l => /Secret/.test(l))) problems.push('the snippet heard: ' + leaks.join(' | ').slice(0, 300));
  if (/FORGED/.test(await note())) problems.push('the note reads ' + JSON.stringify(await note()));
  if (problems.length) throw new Error(problems.join('\n'));
});

test('the preview note shows an address as the snippet writes it', async page => {
  await openWord(page, 'JAVASCRIPTREDIRECT');
  await setControl(page, 'txtURL', 'www.example.org/location/next.htm');
  await page.waitForFunction(() => document.querySelector('[data-control=previewNote]').textContent, { timeout: 10000 });
  const note = await page.$eval('[data-control=previewNote]', e => e.textContent);
  if (note !== 'The page would go to http://www.example.org/location/next.htm.') throw new Error('the note reads ' + JSON.stringify(note));
  // The frame tells it the same way.
  await previewFrame(page, /would go to http:\/\/www\.example\.org\/location\/next\.htm\./);
});

test('a link of the preview clicked is told, not followed; one the snippet handles itself is left to it', async page => {
  await openWord(page, 'NAVIGATEBACKFORWARD');
  await previewSnippet(page, '<a href="next.htm">Next page</a> <a href="other.htm" class="own">Own</a>' +
    '<script>document.querySelector(".own").addEventListener("click", e => { e.preventDefault(); document.title = "handled"; });</script>');
  await previewShown(page);
  const frame = await previewFrame(page, /Next page/);
  await frame.click('a[href="next.htm"]');
  await page.waitForFunction(() => document.querySelector('[data-control=previewNote]').textContent, { timeout: 10000 });
  const note = await page.$eval('[data-control=previewNote]', e => e.textContent);
  if (note !== 'The page would go to next.htm.') throw new Error('the note reads ' + JSON.stringify(note));
  await frame.click('a.own');
  const after = await frame.evaluate(() => [location.pathname.split('/').pop(), document.title, document.getElementById('cap-told').textContent]);
  if (after.join('|') !== 'preview.html|handled|The page would go to next.htm.') throw new Error('after the clicks: ' + JSON.stringify(after));
});

test('the preview shows the page\'s text as the author wrote it: a location in a name, a caption or a window\'s features', async page => {
  await openWord(page, 'JUMPLIST');
  await addRows(page, [['Our store location', 'store.htm']]);
  await setControl(page, 'optButton', '1');
  await setControl(page, 'txtCaption', 'Go to location');
  const list = await previewFrame(page, /before the snippet/);
  let shown = null;
  for (const end = Date.now() + 10000; Date.now() < end && !shown;) {
    shown = await list.evaluate(() => {
      const option = [...document.querySelectorAll('option')].map(o => o.textContent).find(t => /store/.test(t));
      const button = document.querySelector('input[type=button]');
      return option && button && button.value === 'Go to location' ? [option, button.value] : null;
    }).catch(() => null);
    if (!shown) await new Promise(r => setTimeout(r, 100));
  }
  if (!shown || shown[0].trim() !== 'Our store location') throw new Error('the preview shows ' + JSON.stringify(shown));

  await openWord(page, 'FLOATINGWINDOW');
  for (const [name, value] of [['txtURL', 'p.htm'], ['txtWidth', '300'], ['txtHeight', '200'], ['chkLocation', '1'], ['optOnLoad', '1']])
    await setControl(page, name, value);
  await page.waitForFunction(() => /A window would open with p\.htm/.test(document.querySelector('[data-control=previewNote]').textContent), { timeout: 10000 });
  const note = await page.$eval('[data-control=previewNote]', e => e.textContent);
  if (!/\blocation=1\b/.test(note) || /capLocation/.test(note)) throw new Error('the note reads ' + JSON.stringify(note));
});

test('settings too long for the address are kept with the page and said, from the form and from a paste', async page => {
  // 10,000 entries make some 1.2 MB of settings: more than Firefox takes in an address.
  const rows = Array.from({ length: 10000 }, (_, i) => ['Entry number ' + i + ' of a long list of pages', 'pages/page-' + i + '.htm']);
  await openWord(page, 'JUMPLIST');
  await page.evaluate(rows => {
    const w = CaprelloWeb._current();
    w.core.apply(rows.flatMap(([name, url]) => ['--row', name, url]));
    w.afterRows(0);
  }, rows);
  const note = () => page.$eval('[data-control=linkNote]', e => e.textContent);
  const problems = [];
  if (!/too long for a link/.test(await note())) problems.push('the page says ' + JSON.stringify(await note()));
  if (!page.url().endsWith('#JUMPLIST')) problems.push('the address is ' + page.url().length + ' characters long');
  // A change and a reload keep every entry.
  await setControl(page, 'txtListHeader', 'Choose one');
  await page.reload();
  await page.waitForFunction(() => document.querySelector('.cap-wizard[data-word="JUMPLIST"]:not([aria-busy])'), { timeout: 20000 });
  const count = await page.evaluate(() => CaprelloWeb._current().core.rows().length);
  if (count !== rows.length) problems.push('after a reload the list holds ' + count);
  if (!/too long for a link/.test(await note())) problems.push('after a reload the page says ' + JSON.stringify(await note()));

  // The same list pasted into "Edit a snippet" opens with every entry.
  const tool = runTool('JUMPLIST', [['optButton', '1'], ['txtCaption', 'Go']], rows);
  await page.goto(home + '#');
  await page.waitForSelector('.cap-home');
  await page.$eval('.cap-readback textarea', (area, text) => { area.value = text; }, tool.out.toString('utf8'));
  await page.click('.cap-readback [data-action=read]');
  await page.waitForFunction(() => document.querySelector('.cap-wizard[data-word="JUMPLIST"]:not([aria-busy])'), { timeout: 20000 });
  const pasted = await page.evaluate(() => CaprelloWeb._current().core.rows().length);
  if (pasted !== rows.length) problems.push('the pasted snippet opens with ' + pasted + ' entries');
  if (!/too long for a link/.test(await note())) problems.push('after the paste the page says ' + JSON.stringify(await note()));

  // Settings that fit go back into the address, and the note goes.
  await openWord(page, 'CLOCK', 'cmbFormat=%231');
  if (await note()) problems.push('a short link says ' + JSON.stringify(await note()));
  if (!/#CLOCK\?cmbFormat=%231$/.test(page.url())) problems.push('the Clock address is ' + page.url());
  if (problems.length) throw new Error(problems.join('\n'));
});

test('keyboard only: Color Fade from the home page to Copy', async page => {
  await page.goto(home + '#');
  await page.waitForSelector('.cap-home');
  // Tab to the wizard's link and follow it.
  let reached = false;
  for (let i = 0; i < 20 && !reached; ++i) {
    await page.keyboard.press('Tab');
    reached = await page.evaluate(() => document.activeElement && document.activeElement.getAttribute('href') === '#COLORFADE');
  }
  if (!reached) throw new Error('Tab never reached Color Fade');
  await page.keyboard.press('Enter');
  await page.waitForSelector('.cap-wizard[data-word=COLORFADE]:not([aria-busy])');
  await page.evaluate(() => {
    window.__copied = null;
    Object.defineProperty(navigator, 'clipboard', { value: { writeText: t => { window.__copied = t; return Promise.resolve(); } }, configurable: true });
  });
  const order = [];
  const focusName = () => page.evaluate(() => {
    const e = document.activeElement;
    return e.getAttribute('data-control') || e.getAttribute('data-action') || e.tagName;
  });
  await page.keyboard.press('Tab');
  order.push(await focusName());
  await page.keyboard.type('Keys');
  for (let i = 0; i < 7; ++i) { await page.keyboard.press('Tab'); order.push(await focusName()); }
  // The form of the snippet is one stop: its checked option.
  const expectedOrder = ['txtText', 'clrStartColor', 'clrEndColor', 'preview', 'help', 'outputForm', 'copy', 'download'];
  if (order.join() !== expectedOrder.join()) throw new Error('Tab order ' + order.join());
  // Back to Copy and press it with the keyboard.
  await page.keyboard.down('Shift'); await page.keyboard.press('Tab'); await page.keyboard.up('Shift');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.__copied !== null, { timeout: 5000 });
  const copied = await page.evaluate(() => window.__copied);
  const tool = runTool('COLORFADE', [['txtText', 'Keys']]);
  const expected = tool.out.toString('utf8').split('\r').join('\n');
  if (copied !== expected) throw new Error('copied ' + JSON.stringify(copied.slice(0, 300)));
  const status = await page.$eval('[role=status].cap-status', e => e.textContent);
  if (status !== 'Copied to the clipboard.') throw new Error('status ' + status);
});

test('axe-core finds no violation on the home page, every wizard and About', async (page, modules) => {
  const axe = readFileSync(modules + '/node_modules/axe-core/axe.min.js', 'utf8');
  const failures = [];
  const words = cases.map(c => c.word).filter((w, i, all) => all.indexOf(w) === i);
  // Every wizard also in the modern forms, with what shows only then.
  const pages = ['', 'ABOUT', ...words, ...words.map(w => w + '?form=modern'), ...words.map(w => w + '?form=modern-shared')];
  for (const where of pages) {
    await page.goto(home + '#' + where);
    await page.waitForSelector(where === '' ? '.cap-home' : where === 'ABOUT' ? '.cap-about' : '.cap-wizard:not([aria-busy])');
    if (where.startsWith('JUMPLIST')) await page.click('[data-action=btnNew]');
    const violations = await page.evaluate(axe + ';\n(async () => { const r = await axe.run(document, { resultTypes: ["violations"] });' +
      ' return r.violations.map(v => v.id + ": " + v.nodes.map(n => n.target.join(" ")).join(", ")); })()');
    if (violations.length) failures.push((where || 'home') + ': ' + violations.join('; '));
  }
  if (failures.length) throw new Error(failures.join('\n'));
});

// --- Layout, schemes and keys as a reader meets them ------------------------------------------
// The words with a wizard of their own (Last Modified has none).
const WIZARD_WORDS = SNIPPET_WORDS.filter(w => w !== 'LASTMODIFIED');

// Whether the page scrolls sideways, and the preview's place in the window.
async function layout(page) {
  return page.evaluate(() => {
    const box = e => { const r = e && e.getBoundingClientRect(); return r ? { top: r.top, bottom: r.bottom, left: r.left, right: r.right, height: r.height } : null; };
    const w = CaprelloWeb._current();
    return {
      sideways: document.documentElement.scrollWidth - document.documentElement.clientWidth,
      wide: [...document.querySelectorAll('.cap-wizard *')].filter(e => e.getClientRects().length && e.getBoundingClientRect().right > document.documentElement.clientWidth + 0.5)
        .slice(0, 3).map(e => e.tagName + (e.getAttribute('data-control') ? '[' + e.getAttribute('data-control') + ']' : '.' + e.className)),
      form: box(document.querySelector('.cap-form')), preview: box(document.querySelector('.cap-preview')),
      frame: box(w && w.previewFrame), note: box(document.querySelector('[data-control=previewNote]')), height: innerHeight
    };
  });
}

test('at 320 CSS px no wizard scrolls sideways, and the preview stays in view while typing', async page => {
  await page.setViewport({ width: 320, height: 640 });
  const failures = [];
  for (const word of WIZARD_WORDS) {
    await openWord(page, word);
    if (word === 'JUMPLIST') await page.click('[data-action=btnNew]');
    let seen = await layout(page);
    if (seen.sideways > 0) failures.push(word + ': scrolls sideways by ' + seen.sideways + ' px (' + seen.wide.join(', ') + ')');
    // The last one-line box of the form, typed into with the keyboard.
    const last = await page.evaluate(() => {
      const boxes = [...document.querySelectorAll('.cap-form input[type=text]')].filter(e => e.getClientRects().length && !e.disabled);
      if (!boxes.length) return '';
      boxes[boxes.length - 1].focus();
      return boxes[boxes.length - 1].getAttribute('data-control');
    });
    if (!last) continue;
    await page.keyboard.type('x');
    seen = await layout(page);
    const field = await page.$eval('[data-control="' + last + '"]', e => { const r = e.getBoundingClientRect(); return { top: r.top, bottom: r.bottom }; });
    if (!(seen.frame.top >= 0 && seen.frame.bottom <= seen.height)) failures.push(word + ': typing in ' + last + ', the preview is at ' + Math.round(seen.frame.top) + '..' + Math.round(seen.frame.bottom) + ' of ' + seen.height);
    if (field.bottom > seen.preview.top) failures.push(word + ': the preview covers ' + last);
  }
  if (failures.length) throw new Error(failures.join('\n'));
});

test('a long preview note wraps in its box beside the form', async page => {
  await page.setViewport({ width: 1280, height: 800 });
  await openWord(page, 'FLOATINGWINDOW');
  const before = await layout(page);
  await setControl(page, 'txtURL', 'example.org/' + 'a-long-address/'.repeat(30) + 'end.htm');
  for (const [name, value] of [['txtWidth', '300'], ['txtHeight', '200'], ['chkResizable', '1'], ['chkScrollBars', '1'], ['chkMenuBar', '1'], ['chkToolbar', '1'], ['optOnLoad', '1']])
    await setControl(page, name, value);
  await page.waitForFunction(() => /A window would open/.test(document.querySelector('[data-control=previewNote]').textContent), { timeout: 10000 });
  const after = await layout(page);
  const failures = [];
  if (after.sideways > 0) failures.push('scrolls sideways by ' + after.sideways + ' px');
  if (Math.abs(after.preview.top - after.form.top) > 1) failures.push('the preview is pushed below the form: ' + JSON.stringify(after.preview));
  if (Math.abs(after.form.right - before.form.right) > 1) failures.push('the form stretched from ' + before.form.right + ' to ' + after.form.right);
  if (after.note.height > 160) failures.push('the note is ' + after.note.height + ' px high');
  if (after.frame.bottom > after.height) failures.push('the preview is below the fold');
  if (failures.length) throw new Error(failures.join('\n'));
});

// A page in the dark scheme: Chromium emulates it; Firefox, which cannot through WebDriver
// BiDi, is started again with its content told to be dark.
async function darkPage(page, modules) {
  if (browserName !== 'firefox') {
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
    return { page, close: async () => {} };
  }
  const dark = await launchBrowser('firefox', modules, { 'layout.css.prefers-color-scheme.content-override': 0 });
  const darkTab = await dark.newPage();
  await pinnedClock.pinClock(darkTab);
  return { page: darkTab, close: () => dark.close() };
}

test('a dark scheme: the page follows it and every wizard passes axe-core\'s color-contrast', async (lightPage, modules) => {
  const axe = readFileSync(modules + '/node_modules/axe-core/axe.min.js', 'utf8');
  const dark = await darkPage(lightPage, modules);
  const page = dark.page;
  const failures = [];
  try {
    // Each wizard also in the shared-script form, with what shows only in a modern form.
    for (const where of ['', ...WIZARD_WORDS, ...WIZARD_WORDS.map(w => w + '?form=modern-shared')]) {
      await page.goto(home + '#' + where);
      await page.waitForSelector(where === '' ? '.cap-home' : '.cap-wizard:not([aria-busy])');
      if (where.startsWith('JUMPLIST')) await page.click('[data-action=btnNew]');
      // A refusal's message shows too.
      if (where === 'COLORFADE') await copy(page);
      const lightness = await page.evaluate(() => {
        const [r, g, b] = getComputedStyle(document.body).backgroundColor.match(/\d+/g).map(Number);
        return (0.2126 * r + 0.7152 * g + 0.0722 * b) / 255;
      });
      if (lightness > 0.25) failures.push((where || 'home') + ': the page stays light (' + lightness.toFixed(2) + ')');
      const violations = await page.evaluate(axe + ';\n(async () => { const r = await axe.run(document, { runOnly: ["color-contrast"], resultTypes: ["violations"] });' +
        ' return r.violations.map(v => v.id + ": " + v.nodes.map(n => n.target.join(" ") + " " + (n.any[0] && n.any[0].message)).join(", ")); })()');
      if (violations.length) failures.push((where || 'home') + ': ' + violations.join('; '));
    }
  } finally {
    await dark.close();
  }
  if (failures.length) throw new Error(failures.join('\n'));
});

test('a wizard opened puts the focus on its heading; Light and Dark are a named group; All effects returns home', async page => {
  const failures = [];
  await page.goto(home + '#');
  await page.waitForSelector('.cap-home');
  await page.focus('a[href="#ADVANCEDCOLORFADE"]');
  await page.keyboard.press('Enter');
  await page.waitForSelector('.cap-wizard[data-word=ADVANCEDCOLORFADE]:not([aria-busy])');
  const focused = await page.evaluate(() => document.activeElement.tagName + ' ' + document.activeElement.textContent);
  if (focused !== 'H1 Color Fade (Advanced)') failures.push('focus on ' + focused);
  // The next Tab reaches the first field.
  await page.keyboard.press('Tab');
  const next = await page.evaluate(() => document.activeElement.getAttribute('data-control'));
  if (next !== 'txtText') failures.push('Tab from the heading reaches ' + next);
  const group = await page.evaluate(() => {
    const g = document.querySelector('[data-control=optLight]').closest('[role=radiogroup], fieldset');
    if (!g || g !== document.querySelector('[data-control=optDark]').closest('[role=radiogroup], fieldset')) return 'no group';
    const name = g.tagName === 'FIELDSET' ? g.querySelector('legend') : document.getElementById(g.getAttribute('aria-labelledby'));
    return name ? name.textContent : 'no name';
  });
  if (group !== 'Background Color') failures.push('the Light and Dark group: ' + group);
  // Slow and Fast at the two ends of the slider.
  await openWord(page, 'TEXTSCROLL');
  const ends = await page.evaluate(() => {
    const slider = document.querySelector('[data-control=sldSpeed]').getBoundingClientRect();
    const label = t => [...document.querySelectorAll('.cap-label')].filter(e => e.textContent === t)[0].getBoundingClientRect();
    return { left: label('Slow').left - slider.left, right: slider.right - label('Fast').right };
  });
  if (Math.abs(ends.left) > 8 || Math.abs(ends.right) > 8) failures.push('Slow and Fast stand ' + JSON.stringify(ends) + ' from the slider\'s ends');
  // All effects, by the keyboard.
  await page.focus('[data-action=home]');
  await page.keyboard.press('Enter');
  await page.waitForSelector('.cap-home', { timeout: 5000 }).catch(() => failures.push('All effects did not return home'));
  if (failures.length) throw new Error(failures.join('\n'));
});

test('axe-core finds no violation on the help pages, in the light scheme and the dark', async (lightPage, modules) => {
  const axe = readFileSync(modules + '/node_modules/axe-core/axe.min.js', 'utf8');
  const folder = fileURLToPath(new URL('../../help/', import.meta.url));
  const failures = [];
  const extra = await lightPage.browser().newPage();
  const dark = await darkPage(extra, modules);
  try {
    for (const [scheme, page] of [['light', lightPage], ['dark', dark.page]]) {
      for (const name of readdirSync(folder).filter(n => n.endsWith('.htm')).sort()) {
        await page.goto(pathToFileURL(webDir + '/help/' + name).href);
        const seen = await page.evaluate(axe + ';\n(async () => { const r = await axe.run(document, { resultTypes: ["violations"] });' +
          ' return { lightness: getComputedStyle(document.documentElement).backgroundColor, violations: r.violations.map(v => v.id + ": " + v.nodes.length) }; })()');
        if (seen.violations.length) failures.push(scheme + ' ' + name + ': ' + seen.violations.join('; '));
        const [r, g, b] = seen.lightness.match(/\d+/g).map(Number);
        if ((0.2126 * r + 0.7152 * g + 0.0722 * b) / 255 > 0.25 === (scheme === 'dark')) failures.push(scheme + ' ' + name + ': the page is ' + seen.lightness);
      }
    }
  } finally {
    await dark.close();
    await extra.close();
  }
  if (failures.length) throw new Error(failures.join('\n'));
});

test('Jump List by the keyboard: New, Enter adds, Escape closes, Edit replaces, no 32,768th entry', async page => {
  const failures = [];
  const focus = () => page.evaluate(() => document.activeElement.getAttribute('data-control') || document.activeElement.getAttribute('data-action'));
  const rows = () => page.$eval('[data-control=lstMain]', e => [...e.querySelectorAll('[role=option]')]
    .sort((a, b) => a.getAttribute('aria-posinset') - b.getAttribute('aria-posinset')).map(o => o.textContent));
  await openWord(page, 'JUMPLIST');
  await page.focus('[data-action=btnNew]');
  await page.keyboard.press('Enter');
  if (await focus() !== 'cmbProtocol') failures.push('New puts the focus in ' + await focus());
  await page.keyboard.press('Tab');
  await page.keyboard.type('example.org/a.htm');
  await page.keyboard.press('Tab');
  await page.keyboard.type('First');
  await page.keyboard.press('Enter');
  if ((await rows()).join('|') !== 'First \u2014 http://example.org/a.htm') failures.push('Enter added ' + (await rows()).join('|'));
  if (!await page.$('.cap-adder')) failures.push('Enter closed the box');
  // The hyperlink type stays as chosen, the focus in the URL.
  await page.keyboard.type('example.org/b.htm');
  await page.keyboard.press('Tab');
  await page.keyboard.type('Second');
  await page.keyboard.press('Enter');
  await page.keyboard.press('Escape');
  if (await page.$('.cap-adder')) failures.push('Escape left the box open');
  if (await focus() !== 'lstMain') failures.push('after Escape the focus is on ' + await focus());
  // The first entry edited: the box opens filled, Enter puts it back in its place.
  await page.click('[data-control=lstMain] [role=option]');
  await page.focus('[data-action=btnEdit]');
  await page.keyboard.press('Enter');
  const filled = await page.evaluate(() => ['cmbProtocol', 'txtURL', 'txtName'].map(n => {
    const e = document.querySelector('.cap-adder [data-control=' + n + ']');
    return e.tagName === 'SELECT' ? e.options[e.selectedIndex].text : e.value;
  }).join('|'));
  if (filled !== '(none)|http://example.org/a.htm|First') failures.push('Edit shows ' + filled);
  await page.focus('.cap-adder [data-control=txtName]');
  await page.keyboard.type(' page');
  await page.keyboard.press('Enter');
  const edited = (await rows()).join('|');
  if (edited !== 'First page \u2014 http://example.org/a.htm|Second \u2014 http://example.org/b.htm') failures.push('after Edit: ' + edited);
  if (await page.$('.cap-adder')) failures.push('the edit box stays open');
  // A full list: Add refuses as Copy does, with the form's message, and the list keeps its size.
  await openWord(page, 'JUMPLIST');
  await page.evaluate(() => {
    const w = CaprelloWeb._current();
    const args = [];
    for (let i = 0; i < 32767; ++i) args.push('--row', 'n' + i, 'u' + i);
    w.core.apply(args);
    w.afterRows(0);
  });
  await page.click('[data-action=btnNew]');
  await setControl(page, 'txtURL', 'one-more.htm');
  await setControl(page, 'txtName', 'One more');
  await page.click('.cap-adder [data-action=add]');
  const refused = await page.$eval('.cap-adder [role=alert]', e => e.textContent);
  const tool = runTool('JUMPLIST', [], Array.from({ length: 32768 }, (_, i) => ['n' + i, 'u' + i]));
  if (refused !== tool.err) failures.push('Add at 32,767 entries says ' + JSON.stringify(refused) + ', caprello-snippet ' + JSON.stringify(tool.err));
  const count = await page.evaluate(() => CaprelloWeb._current().core.rows().length);
  if (count !== 32767) failures.push('the list holds ' + count);
  if (failures.length) throw new Error(failures.join('\n'));
});

test('a Jump List of 32,767 entries: only the rows in sight are drawn, the keyboard reaches the last, the snippet is caprello-snippet\'s', async page => {
  const failures = [];
  const ROWS = 32767;
  await openWord(page, 'JUMPLIST');
  await fixSnippetId(page);
  await page.evaluate(rows => {
    const w = CaprelloWeb._current();
    const args = [];
    for (let i = 0; i < rows; ++i) args.push('--row', 'n' + i, 'u' + i);
    w.core.apply(args);
    w.afterRows(-1);
  }, ROWS);
  // What the list shows and tells a screen reader: the chosen row, its place and the count.
  const list = () => page.$eval('[data-control=lstMain]', e => {
    const chosen = document.getElementById(e.getAttribute('aria-activedescendant') || '');
    return {
      role: e.getAttribute('role'), drawn: e.querySelectorAll('[role=option]').length,
      sizes: [...new Set([...e.querySelectorAll('[role=option]')].map(o => o.getAttribute('aria-setsize')))].join(),
      chosen: chosen && chosen.getAttribute('aria-selected') === 'true' && e.contains(chosen) ? chosen.getAttribute('aria-posinset') + ' ' + chosen.textContent : null,
      inSight: chosen ? chosen.getBoundingClientRect().top >= e.getBoundingClientRect().top - 1 && chosen.getBoundingClientRect().bottom <= e.getBoundingClientRect().bottom + 1 : null,
      detail: document.querySelector('[data-control=rowDetail]').textContent
    };
  });
  let seen = await list();
  if (seen.role !== 'listbox' || seen.drawn > 60 || seen.sizes !== String(ROWS)) failures.push('the list: ' + JSON.stringify(seen));
  // End, then up two rows: the 32,765th entry, moved up and then deleted, all by the keys.
  await page.focus('[data-control=lstMain]');
  await page.keyboard.press('End');
  seen = await list();
  if (seen.chosen !== ROWS + ' n32766 \u2014 u32766' || !seen.inSight || seen.detail !== 'Name: n32766\nURL: u32766') failures.push('End: ' + JSON.stringify(seen));
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('PageUp');
  await page.keyboard.press('PageDown');
  seen = await list();
  if (seen.chosen !== '32765 n32764 \u2014 u32764' || seen.drawn > 60) failures.push('Up, Up, Page Up, Page Down: ' + JSON.stringify(seen));
  await page.focus('[data-action=btnUp]');
  await page.keyboard.press('Enter');
  seen = await list();
  if (seen.chosen !== '32764 n32764 \u2014 u32764' || !seen.inSight) failures.push('Up: ' + JSON.stringify(seen));
  await page.focus('[data-action=btnDelete]');
  await page.keyboard.press('Enter');
  seen = await list();
  if (seen.chosen !== '32764 n32763 \u2014 u32763' || seen.sizes !== String(ROWS - 1)) failures.push('Delete: ' + JSON.stringify(seen));
  // A keystroke in a field draws no row again.
  await page.$eval('[data-control=lstMain] [aria-selected=true]', e => { e.dataset.before = '1'; });
  await page.focus('[data-control=txtImageURL]');
  await page.keyboard.type('go.gif');
  if (!await page.$('[data-control=lstMain] [data-before="1"]')) failures.push('typing drew the rows again');
  const copied = await copy(page);
  const rows = Array.from({ length: ROWS }, (_, i) => ['n' + i, 'u' + i]);
  rows.splice(32764, 1);   // moved up, then deleted
  const tool = runTool('JUMPLIST', [['txtImageURL', 'go.gif']], rows);
  const expected = Buffer.from(tool.out.toString('utf8').split('\r').join('\n'));
  if (copied === null || !same(copied, expected)) failures.push('the snippet: ' + (copied === null ? await alertText(page) : firstDifference(copied, expected)));
  // Once the typing settles, the box shows the head of the long snippet and says so.
  await page.waitForFunction(() => /^The snippet is [\d,]+ characters long/.test(document.querySelector('[data-control=outputNote]').textContent), { timeout: 10000 })
    .catch(() => failures.push('the box does not say that it shows only the beginning'));
  const shown = await page.$eval('[data-control=output]', e => e.value);
  if (copied !== null && (shown.length !== 65536 || !copied.startsWith(shown))) failures.push('the box holds ' + shown.length + ' characters, not the head of the snippet');
  // The preview lays out the first thousand entries, not tens of thousands, and says so.
  const lead = 'The preview shows the first 1,000 of the list\'s 32,766 entries; Copy and Download take them all.';
  await page.waitForFunction(text => document.querySelector('[data-control=previewNote]').textContent === text, { timeout: 10000 }, lead)
    .catch(async () => failures.push('the preview note says ' + JSON.stringify(await page.$eval('[data-control=previewNote]', e => e.textContent))));
  const frame = await previewFrame(page, /before the snippet/);
  const options = await frame.evaluate(() => [...document.querySelectorAll('select option')].map(o => o.textContent.trim()));
  if (options.length !== 1000 || options[0] !== 'n0' || options[999] !== 'n999') failures.push('the preview lists ' + options.length + ' entries, the last ' + JSON.stringify(options[options.length - 1]));
  if (failures.length) throw new Error(failures.join('\n'));
});

test('a pasted snippet reopens with its line separators; of two, the first opens and the page says so', async page => {
  const failures = [];
  const made = runTool('COLORFADE', [['txtText', 'Pasted']]).out.toString('utf8');
  const other = runTool('CLOCK', []).out.toString('utf8');
  // Copied as from the author's editor onto the clipboard, then pasted into the box with the
  // keys (a text box's value turns every line break to LF; the clipboard keeps them).
  const paste = async text => {
    await page.goto(home + '#');
    await page.waitForSelector('.cap-home [data-control=paste]');
    await page.evaluate(text => document.addEventListener('copy', e => { e.clipboardData.setData('text/plain', text); e.preventDefault(); }, { once: true }), text);
    await page.focus('.cap-home [data-control=paste]');
    for (const key of ['c', 'v']) { await page.keyboard.down('Control'); await page.keyboard.press(key); await page.keyboard.up('Control'); }
    await page.waitForSelector('.cap-wizard:not([aria-busy])');
    return page.evaluate(() => ({
      word: document.querySelector('.cap-wizard').getAttribute('data-word'),
      sep: document.querySelector('[data-control=lineSeparator]').value,
      said: document.querySelector('[data-control=startMessage]').textContent
    }));
  };
  for (const [sep, text] of [['cr', made], ['crlf', made.split('\r').join('\r\n')], ['lf', made.split('\r').join('\n')]]) {
    const seen = await paste('<p>\n' + text + '\n</p>');
    if (seen.sep !== sep || seen.said) failures.push(sep + ': opens with ' + seen.sep + (seen.said ? ' saying ' + seen.said : ''));
  }
  const two = await paste(made + '\r' + other);
  if (two.word !== 'COLORFADE' || two.said !== 'The text holds more than one snippet: only the first was opened.')
    failures.push('two snippets: ' + JSON.stringify(two));
  if (failures.length) throw new Error(failures.join('\n'));
});

test('Browser Redirect\'s preview says that no browser of today is redirected', async page => {
  await openWord(page, 'BROWSERREDIRECT');
  await setControl(page, 'txtURLN4', 'old.htm');
  await previewShown(page);
  const note = await page.$eval('[data-control=previewNote]', e => e.textContent);
  if (!/^No browser of today is redirected/.test(note)) throw new Error('the note reads ' + JSON.stringify(note));
});

// The web folder served on 127.0.0.1, with the module's script held back until release().
async function serveHoldingCore() {
  const TYPES = { html: 'text/html; charset=utf-8', htm: 'text/html; charset=utf-8', js: 'text/javascript', css: 'text/css', txt: 'text/plain' };
  const held = [];
  let released = false;
  const send = (response, file) => {
    try {
      const body = readFileSync(file);
      response.writeHead(200, { 'Content-Type': TYPES[file.split('.').pop()] || 'application/octet-stream' });
      response.end(body);
    } catch (e) {
      response.writeHead(404);
      response.end();
    }
  };
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '');
    const file = webDir + '/' + name.replace(/\.\.+/g, '');
    if (name === 'caprello-core.js' && !released) held.push(() => send(response, file));
    else send(response, file);
  });
  await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
  return {
    url: 'http://127.0.0.1:' + server.address().port + '/index.html',
    held: () => held.length,
    release: () => { released = true; held.splice(0).forEach(go => go()); },
    close: () => new Promise(resolve => { server.closeAllConnections(); server.close(resolve); })
  };
}

test('the form is drawn before the module is ready, and what is typed then is kept and applied', async page => {
  const server = await serveHoldingCore();
  const tab = await page.browser().newPage();
  const failures = [];
  try {
    await tab.goto(server.url + '#TEXTSCROLL', { waitUntil: 'domcontentloaded' });
    await tab.waitForSelector('[data-control=txtText]', { timeout: 10000 });
    if (!server.held()) failures.push('the module was not asked for while the form was drawn');
    await tab.focus('[data-control=txtText]');
    await tab.keyboard.type('Early bird');
    await tab.focus('[data-control=sldSpeed]');
    for (let i = 0; i < 3; ++i) await tab.keyboard.press('ArrowRight');
    await tab.evaluate(() => {
      window.__copied = null;
      Object.defineProperty(navigator, 'clipboard', { value: { writeText: t => { window.__copied = t; return Promise.resolve(); } }, configurable: true });
    });
    await fixSnippetId(tab);
    await tab.click('[data-action=copy]');
    const before = await tab.evaluate(() => ({
      busy: document.querySelector('.cap-wizard').getAttribute('aria-busy'),
      output: document.querySelector('[data-control=output]').value, copied: window.__copied
    }));
    if (before.busy !== 'true' || before.output || before.copied !== null) failures.push('before the module: ' + JSON.stringify(before));
    const speed = await tab.$eval('[data-control=sldSpeed]', e => e.value);
    server.release();
    await tab.waitForSelector('.cap-wizard[data-word=TEXTSCROLL]:not([aria-busy])', { timeout: 20000 });
    await tab.waitForFunction(() => window.__copied !== null, { timeout: 10000 }).catch(() => failures.push('Copy pressed before the module copied nothing'));
    const after = await tab.evaluate(() => ({
      text: document.querySelector('[data-control=txtText]').value, speed: document.querySelector('[data-control=sldSpeed]').value,
      copied: window.__copied, output: document.querySelector('[data-control=output]').value, hash: location.hash
    }));
    const tool = runTool('TEXTSCROLL', [['txtText', 'Early bird'], ['sldSpeed', speed]]).out.toString('utf8').split('\r').join('\n');
    if (after.text !== 'Early bird' || after.speed !== speed) failures.push('the fields hold ' + JSON.stringify([after.text, after.speed]) + ', typed ' + JSON.stringify(['Early bird', speed]));
    if (after.copied !== tool) failures.push('copied ' + JSON.stringify((after.copied || '').slice(0, 200)));
    if (after.output !== tool) failures.push('the box shows ' + JSON.stringify(after.output.slice(0, 200)));
    if (!/txtText=Early\+bird/.test(after.hash) || !after.hash.includes('sldSpeed=' + speed)) failures.push('the address is ' + after.hash);
    // The preview, whose frame loads once there is a snippet to show, shows it.
    await previewFrame(tab, /before the snippet/).catch(e => failures.push(e.message));
  } finally {
    await tab.close().catch(() => {});
    await server.close();
  }
  if (failures.length) throw new Error(failures.join('\n'));
});

test('a browser without Uint8Array.fromBase64 still starts the module: the snippet is caprello-snippet\'s', async page => {
  const tab = await page.browser().newPage();
  try {
    await tab.evaluateOnNewDocument(() => { delete Uint8Array.fromBase64; });
    await openWord(tab, 'CURRENTDATE');
    if (await tab.evaluate(() => typeof Uint8Array.fromBase64) !== 'undefined') throw new Error('the page still has Uint8Array.fromBase64');
    await fixSnippetId(tab);
    const copied = await copy(tab);
    const expected = runTool('CURRENTDATE', []).out;
    if (copied === null || !same(copied, Buffer.from(expected.toString('utf8').split('\r').join('\n')))) throw new Error('copied ' + JSON.stringify(copied));
  } finally {
    await tab.close().catch(() => {});
  }
});

test('every wizard drawn before its module is ready ends as one drawn with it: the same form, the same values', async page => {
  // The form as the reader meets it: its markup (ids without the wizard's own prefix) and the
  // value of every field, without the preview and the snippet box (their snippet ids differ).
  const form = () => page.evaluate(() => {
    const clone = document.querySelector('.cap-form').cloneNode(true);
    clone.querySelectorAll('[data-control=output], [data-control=outputNote]').forEach(e => e.remove());
    const values = [...document.querySelectorAll('.cap-form [data-control]')].filter(e => e.getAttribute('data-control') !== 'output')
      .map(e => e.getAttribute('data-control') + '=' + (e.type === 'checkbox' || e.type === 'radio' ? e.checked : e.value) +
        (e.disabled ? ' disabled' : '') + (e.closest('[hidden]') ? ' hidden' : ''));
    return (clone.outerHTML + '\n' + values.join('\n')).replace(/cap\d+-/g, 'cap-');
  });
  const failures = [];
  for (const word of WIZARD_WORDS) {
    // A fresh page: the form is drawn before the module has loaded.
    await page.goto('about:blank');
    await openWord(page, word);
    const early = await form();
    // Within the same page the module is ready: the form is drawn from the model.
    await page.evaluate(() => { location.hash = '#'; });
    await page.waitForSelector('.cap-home');
    await page.evaluate(w => { location.hash = '#' + w; }, word);
    await page.waitForFunction(w => document.querySelector('.cap-wizard[data-word="' + w + '"]:not([aria-busy])'), { timeout: 20000 }, word);
    const later = await form();
    if (early !== later) {
      let i = 0;
      while (i < early.length && early[i] === later[i]) ++i;
      failures.push(word + ': drawn early ' + JSON.stringify(early.slice(Math.max(0, i - 60), i + 80)) + ', with the module ' + JSON.stringify(later.slice(Math.max(0, i - 60), i + 80)));
    }
  }
  if (failures.length) throw new Error(failures.join('\n'));
});

// --- Running ---------------------------------------------------------------------------------
const modules = await loadModules();
// Firefox's peer connections leave out the loopback addresses unless told otherwise: told, so
// that the preview's test hears what would go anywhere else.
const browser = await launchBrowser(browserName, modules, { 'media.peerconnection.ice.loopback': true });
let failed = 0;
try {
  for (const t of tests) {
    if (args.only && !t.name.includes(args.only)) continue;
    const page = await browser.newPage();
    // Whatever today is, every page sees the same day.
    await pinnedClock.pinClock(page);
    const outside = [];
    const errors = [];
    page.on('response', r => { if (!/^(file|data|blob|about):/.test(r.url())) outside.push(r.url()); });
    // The preview is not allowed the snippet's images nor any other request out of the folder;
    // Firefox reports each one blocked as an error of the page.
    page.on('pageerror', e => {
      if (!/^Content-Security-Policy: The page’s settings blocked the loading of a resource|may not load or link to .*\.gif/.test(e.message))
        errors.push(e.message);
    });
    const started = Date.now();
    try {
      await t.body(page, modules);
      if (outside.length) throw new Error('requests left the folder: ' + outside.join(' '));
      if (errors.length) throw new Error('script errors: ' + errors.join(' | '));
      console.log(`ok   ${t.name} (${Date.now() - started} ms)`);
    } catch (e) {
      ++failed;
      console.log(`FAIL ${t.name}\n${String(e && e.stack || e).split('\n').map(l => '     ' + l).join('\n')}`);
    } finally {
      await page.close().catch(() => {});
    }
  }
} finally {
  await browser.close().catch(() => {});
}
console.log(failed ? `${failed} failed in ${browserName}` : `all passed in ${browserName}`);
process.exit(failed ? 1 : 0);
