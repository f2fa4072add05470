// The words whose modern form the checks load, their cases (cases/<Word>.json) and their
// snippets as caprello-snippet writes them. Shared by modern_test.mjs and the Lighthouse bench.
//
// A case file is a JSON array of cases:
//   {"name": "...", "args": ["CONTROL=VALUE", "--row", "NAME", "URL", ...],
//    "inline": false,          (the markup is no phrasing content: never put inside a <p>)
//    "lang": "de-DE",          (the page's language; en-US when not given)
//    "background": "#000000"}  (the page's background colour, for the contrast)
// or a case that the modern form refuses: {"name": "...", "args": [...], "refused": "message"}.

import { spawnSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const HERE = dirname(fileURLToPath(import.meta.url));
export const SOURCE = join(HERE, '..', '..');

// The catalogue's words whose modern form has an effect: [{word, effect}] in menu order.
export function effectWords() {
  const lines = readFileSync(join(SOURCE, 'wizards', 'catalog.tsv'), 'utf8')
    .split('\n').filter((line) => line && !line.startsWith('#'));
  const columns = lines[0].split('\t');
  return lines.slice(1)
    .map((line) => Object.fromEntries(line.split('\t').map((value, i) => [columns[i], value])))
    .filter((row) => row.effect && row.effect !== '-')
    .map((row) => ({ word: row.word, effect: row.effect }));
}

export const CASES = join(HERE, 'cases');

// The words this run checks: every word with an effect, or, while a developer works on some
// of them, only those CAPRELLO_MODERN_WORDS names (a comma list; never set by CTest). With a
// folder of cases other than cases/ (the checks' own test), the words it has cases for.
export function wordsToCheck(casesFolder = CASES) {
  let all = effectWords();
  if (casesFolder !== CASES)
    all = all.filter((row) => existsSync(join(casesFolder, `${row.word}.json`)));
  const only = (process.env.CAPRELLO_MODERN_WORDS || '').split(',').map((w) => w.trim()).filter(Boolean);
  if (only.length === 0)
    return { words: all, limited: false };
  const unknown = only.filter((w) => !all.some((row) => row.word === w));
  if (unknown.length)
    throw new Error(`CAPRELLO_MODERN_WORDS names ${unknown.join(', ')}, which the catalogue has no effect for`);
  return { words: all.filter((row) => only.includes(row.word)), limited: true };
}

const COLOUR = /^#[0-9a-fA-F]{6}$/;

// The cases of a word, checked for their form; throws with what is wrong.
export function readCases(word, casesFolder = CASES) {
  const file = join(casesFolder, `${word}.json`);
  if (!existsSync(file))
    throw new Error(`no case file tests/modern/cases/${word}.json (every word with an effect needs one)`);
  let cases;
  try {
    cases = JSON.parse(readFileSync(file, 'utf8'));
  } catch (error) {
    throw new Error(`tests/modern/cases/${word}.json is not JSON: ${error.message}`);
  }
  if (!Array.isArray(cases) || cases.length === 0)
    throw new Error(`tests/modern/cases/${word}.json holds no array of cases`);
  const names = new Set();
  for (const c of cases) {
    const where = `tests/modern/cases/${word}.json, case ${JSON.stringify(c && c.name)}`;
    if (!c || typeof c.name !== 'string' || !c.name)
      throw new Error(`${where}: every case needs a "name"`);
    if (names.has(c.name))
      throw new Error(`${where}: two cases of that name`);
    names.add(c.name);
    if (!Array.isArray(c.args) || c.args.some((a) => typeof a !== 'string'))
      throw new Error(`${where}: "args" must be a list of strings`);
    if (c.args.some((a) => a === '--modern' || a === '--shared-script' || a === '--snippet-id'))
      throw new Error(`${where}: "args" may not hold --modern, --shared-script or --snippet-id (the checks add them)`);
    for (const [key, type] of [['inline', 'boolean'], ['refused', 'string'], ['lang', 'string'], ['background', 'string']])
      if (key in c && typeof c[key] !== type)
        throw new Error(`${where}: "${key}" must be a ${type}`);
    if ('background' in c && !COLOUR.test(c.background))
      throw new Error(`${where}: "background" must be a colour #RRGGBB`);
    const known = ['name', 'args', 'inline', 'refused', 'lang', 'background'];
    const extra = Object.keys(c).filter((key) => !known.includes(key));
    if (extra.length)
      throw new Error(`${where}: unknown field ${extra.join(', ')}`);
  }
  return cases.map((c) => ({ inline: true, lang: 'en-US', ...c }));
}

// caprello-snippet's output, error text and exit status.
export function runSnippetTool(tool, word, options, args) {
  const run = spawnSync(tool, [word.toUpperCase(), ...options, ...args], { encoding: 'utf8' });
  if (run.error)
    throw new Error(`cannot run ${tool}: ${run.error.message}`);
  return { status: run.status, stdout: run.stdout, stderr: run.stderr };
}

// The two snippets of a case, inline and shared (the markup alone), with the snippet id given;
// throws with what is wrong when caprello-snippet refuses or writes no modern form.
export function makeSnippets(tool, entry, testCase, id) {
  const made = {};
  for (const [form, options] of [['inline', ['--modern']], ['shared', ['--modern', '--shared-script']]]) {
    const run = runSnippetTool(tool, entry.word, [...options, '--snippet-id', id], testCase.args);
    const command = `caprello-snippet ${entry.word.toUpperCase()} ${options.join(' ')} --snippet-id ${id} ${testCase.args.join(' ')}`;
    if (run.status !== 0)
      throw new Error(`${command} failed with status ${run.status}: ${run.stderr.trim()}`);
    const root = `data-caprello="${entry.effect}" data-caprello-id="${id}"`;
    if (!run.stdout.includes('data-caprello'))
      throw new Error(`${command} writes no data-caprello: the word still writes the classic form`);
    if (!run.stdout.includes(root))
      throw new Error(`${command} writes no root element with ${root}`);
    if (form === 'shared' && /<script/i.test(run.stdout))
      throw new Error(`${command} writes a script, which the shared-script form may not`);
    made[form] = run.stdout;
  }
  return made;
}

// A refused case: exit status 1 and exactly its message; throws otherwise.
export function checkRefusal(tool, entry, testCase) {
  for (const options of [['--modern'], ['--modern', '--shared-script']]) {
    const run = runSnippetTool(tool, entry.word, options, testCase.args);
    const command = `caprello-snippet ${entry.word.toUpperCase()} ${options.join(' ')} ${testCase.args.join(' ')}`;
    if (run.status !== 1)
      throw new Error(`${command} should be refused (status 1) but gives status ${run.status}`);
    if (run.stderr !== testCase.refused + '\n')
      throw new Error(`${command} is refused with ${JSON.stringify(run.stderr.trimEnd())}, not ${JSON.stringify(testCase.refused)}`);
    if (run.stdout !== '')
      throw new Error(`${command} is refused but writes ${JSON.stringify(run.stdout.slice(0, 80))}`);
  }
}
