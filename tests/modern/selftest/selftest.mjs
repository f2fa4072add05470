// The checks' own test: modern_test.mjs on the faulty Clock snippets of fake-snippet.mjs (and
// the real one, which must pass) must name each fault where it shows. (Where the page loads
// the shared script, the real clock effect starts on the faulty markup too and writes its time
// in place of the markup's content.)
//
//   node selftest.mjs --browser chromium|firefox --snippet CAPRELLO-SNIPPET --shared-script FILE

import { spawnSync } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, arg, i, all) => {
  if (arg.startsWith('--')) pairs.push([arg.slice(2), all[i + 1]]);
  return pairs;
}, []));
const b = args.browser;

// What each part must say: a FAIL line matching each pattern.
const EXPECTED = {
  source: [
    /^FAIL Clock \/ wrong message: .* is refused with "Another message", not "The message"$/,
    /^FAIL Clock \/ not refused: .* should be refused \(status 1\) but gives status 0$/,
    /^FAIL Clock \/ classic: .* writes no data-caprello: the word still writes the classic form$/,
    /^FAIL Clock \/ markup \/ inline \(the page as written\): error .*“font” element is obsolete/,
    /^FAIL Clock \/ markup \/ shared-defer \(the page as written\): error .*“img” element must have an “alt” attribute/,
    /^FAIL Clock \/ markup \/ xhtml-inline \(the page as written\): error/,
    /^FAIL Clock \/ block \/ inline-in-p \(the page as written\): error .*No “p” element in scope/,
    /^FAIL all cases together \/ together-inline \(the page as written\): error .*“font” element is obsolete/,
  ],
  [b]: [
    new RegExp(`^FAIL Clock / script / inline in ${b}: console\\.log: hello$`),
    new RegExp(`^FAIL Clock / script / xhtml-inline in ${b}: names added to the page's globals: caprelloGlobal$`),
    new RegExp(`^FAIL Clock / script / trusted-types-inline in ${b}: .*(TrustedHTML|trusted-types|Sink type mismatch)`),
    new RegExp(`^FAIL Clock / markup / shared-module in ${b}: text below 4\\.5:1 contrast: "9:05:\\d\\d AM" #aaaaaa on #ffffff`),
    new RegExp(`^FAIL Clock / markup / reduced-motion in ${b}: axe-core: image-alt`),
    new RegExp(`^FAIL Clock / markup / inline-in-p in ${b} \\(the DOM after the scripts ran\\): error .*“font” element is obsolete`),
    new RegExp(`^FAIL Clock / markup / xhtml-shared in ${b}: the XHTML page is not well-formed`),
    new RegExp(`^FAIL Clock / block / csp-self-shared in ${b}: 2 elements with data-caprello-id="\\d+" in the page, not one$`),
    new RegExp(`^FAIL Clock / check / shared-async in ${b}: checks/clock\\.mjs: the check ran in shared-async, reducedMotion=false, the page asks for reduce=false$`),
    new RegExp(`^FAIL Clock / check / reduced-motion in ${b}: checks/clock\\.mjs: the check ran in reduced-motion, reducedMotion=true, the page asks for reduce=true$`),
    new RegExp(`^FAIL Clock / check / no-script in ${b}: checks/clock\\.mjs: without script the clock shows ""$`),
  ],
};

let wrong = 0;
for (const part of ['source', b]) {
  const env = { ...process.env, CAPRELLO_SNIPPET: args.snippet };
  delete env.CAPRELLO_MODERN_WORDS;
  const run = spawnSync(process.execPath, [join(here, '..', 'modern_test.mjs'), '--part', part,
    '--snippet', join(here, 'fake-snippet.mjs'), '--shared-script', args['shared-script'],
    '--cases', join(here, 'cases'), '--checks', join(here, 'checks')], { encoding: 'utf8', env });
  const lines = run.stdout.split('\n');
  const failing = lines.filter((line) => line.startsWith('FAIL '));
  const say = (text) => {
    console.log(`WRONG ${part}: ${text}`);
    wrong++;
  };
  if (run.status !== 1)
    say(`status ${run.status}, not 1\n${run.stdout}${run.stderr}`);
  for (const pattern of EXPECTED[part])
    if (!failing.some((line) => pattern.test(line)))
      say(`no failure matches ${pattern}`);
  for (const line of failing.filter((l) => l.includes('Clock / clean /') || /Clock \/ check \/ \S+ in \S+: (?!checks\/clock)/.test(l)))
    say(`a sound snippet fails: ${line}`);
  for (const line of failing.filter((l) => / could not be checked|FAIL (source|chromium|firefox|Nu HTML Checker):/.test(l)))
    say(`the checks broke down: ${line}`);
  if (wrong)
    console.log(run.stdout);
}
console.log(`${wrong ? 0 : 1} passed, ${wrong ? 1 : 0} failed`);
process.exitCode = wrong ? 1 : 0;
