// The Nu HTML Checker (npm vnu-jar, run on Debian's Java) over a folder of pages at once:
// Java starts slowly, so every page a run makes is checked in one call. Errors and warnings
// fail; info messages (a trailing slash on a void element) do not.

import { spawnSync } from 'node:child_process';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

// The checker's XML parser stops at a character beyond U+FFFF in a comment or an attribute
// value ("Unmatched low surrogate"), which XML allows (the browsers' parsers take it, a page
// that is not well-formed fails in the browser already, and the HTML pages hold the same
// markup for the checker's HTML parser): in the checker's copy of an XHTML page each such
// character is U+FFFD, so that the rest of the page is checked.
function withoutAstralCharacters(folder) {
  for (const name of readdirSync(folder).filter((n) => n.endsWith('.xhtml'))) {
    const path = join(folder, name);
    const text = readFileSync(path, 'utf8');
    const checked = text.replace(/[\u{10000}-\u{10FFFF}]/gu, '\uFFFD');
    if (checked !== text)
      writeFileSync(path, checked);
  }
}

// The messages that fail, by file: Map(path -> [text]). Throws when the checker cannot run.
export function validateFolder(cache, folder) {
  withoutAstralCharacters(folder);
  const jar = join(cache, 'node_modules', 'vnu-jar', 'build', 'dist', 'vnu.jar');
  const run = spawnSync('java', ['-jar', jar, '--format', 'json', '--exit-zero-always', '--skip-non-html', folder],
    { encoding: 'utf8', maxBuffer: 256 * 1024 * 1024 });
  if (run.error)
    throw new Error(`cannot run the Nu HTML Checker: java: ${run.error.message} (Debian's default-jre-headless provides it)`);
  if (run.status !== 0)
    throw new Error(`the Nu HTML Checker failed with status ${run.status}: ${run.stderr.slice(0, 2000)}`);
  let report;
  try {
    report = JSON.parse(run.stderr);
  } catch (error) {
    throw new Error(`the Nu HTML Checker wrote no report: ${run.stderr.slice(0, 2000)}`);
  }
  const failing = new Map();
  for (const message of report.messages) {
    const warning = message.type === 'info' && message.subType === 'warning';
    if (message.type === 'info' && !warning)
      continue;
    const kind = warning ? 'warning' : message.type;
    const where = message.lastLine ? ` at line ${message.lastLine}, column ${message.firstColumn || message.lastColumn}` : '';
    const extract = message.extract ? `: ${JSON.stringify(message.extract)}` : '';
    const text = `${kind}${where}: ${message.message}${extract}`;
    const key = message.url || '';
    if (!failing.has(key)) failing.set(key, []);
    failing.get(key).push(text);
  }
  return failing;
}

// The key validateFolder gives a file's messages under.
export const fileKey = (path) => pathToFileURL(path).href.replace(/^file:\/\//, 'file:');
