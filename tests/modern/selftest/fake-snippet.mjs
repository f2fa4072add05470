#!/usr/bin/env node
// caprello-snippet for the checks' own test: a setting fault=NAME writes a Clock snippet with
// that fault (or refuses with another message); without it, the real tool (CAPRELLO_SNIPPET)
// writes the snippet.
import { spawnSync } from 'node:child_process';

const argv = process.argv.slice(2);
const fault = (argv.find((a) => a.startsWith('fault=')) || '').slice('fault='.length);
if (!fault) {
  const real = spawnSync(process.env.CAPRELLO_SNIPPET, argv, { encoding: 'utf8' });
  process.stdout.write(real.stdout);
  process.stderr.write(real.stderr);
  process.exit(real.status);
}
const shared = argv.includes('--shared-script');
const id = argv[argv.indexOf('--snippet-id') + 1];
const root = `data-caprello="clock" data-caprello-id="${id}"`;
const write = (markup, script) =>
  process.stdout.write(markup + (shared || !script ? '' : `\r<script>//<![CDATA[\r${script}\r//]]></script>`));
const find = `document.querySelector('[data-caprello-id="${id}"]')`;
switch (fault) {
  // Markup that is obsolete (font), has an image without text, text below 4.5:1 and a <br> that
  // is not well-formed XML.
  case 'markup': write(`<span ${root} style="color: #aaaaaa"><font color="green">9:05:06 AM</font><img src="pic.gif"><br></span>`); break;
  // A script that talks, leaves a global and writes markup as a string.
  case 'script': write(`<span ${root}></span>`, `console.log("hello");\rvar caprelloGlobal = 1;\r${find}.innerHTML = "9:05:06 AM";`); break;
  // Two roots of the same id, that are no phrasing content.
  case 'block': write(`<div ${root}>9:05:06 AM</div><div ${root}>9:05:06 AM</div>`); break;
  case 'refused': process.stderr.write('Another message\n'); process.exit(1); break;
  case 'classic': write('<script language="JavaScript">document.write("9:05:06 AM");</script>'); break;
  default: process.stderr.write(`no fault ${fault}\n`); process.exit(2);
}
