// The test pages of the modern form: a minimal valid HTML5 (or XHTML) page around one or more
// snippets, in each way a page of today loads an effect, and the small local server that
// serves them with their content types and content security policies.

import http from 'node:http';

// Every way a page loads an effect. form: which snippet (inline: with its script; shared:
// the markup, the page loading caprello-effects.js); place: at body level or inside a <p>;
// script: how the page loads the shared script; insert: the (inline) snippet's markup put in
// by another script after load; csp: the page's Content-Security-Policy header.
const SELF_ONLY = "script-src 'self'";
const TRUSTED_TYPES = "require-trusted-types-for 'script'";
export const LOADINGS = [
  { name: 'inline', form: 'inline' },
  { name: 'inline-in-p', form: 'inline', place: 'p' },
  { name: 'shared-defer', form: 'shared', script: 'defer' },
  { name: 'shared-async', form: 'shared', script: 'async' },
  { name: 'shared-module', form: 'shared', script: 'module' },
  { name: 'shared-end-of-body', form: 'shared', script: 'end' },
  { name: 'inserted-inner-html', form: 'inline', script: 'defer', insert: 'innerHTML' },
  { name: 'inserted-append-child', form: 'inline', script: 'defer', insert: 'appendChild' },
  { name: 'xhtml-inline', form: 'inline', xhtml: true },
  { name: 'xhtml-shared', form: 'shared', script: 'defer', xhtml: true },
  { name: 'csp-self-shared', form: 'shared', script: 'defer', csp: SELF_ONLY },
  { name: 'trusted-types-inline', form: 'inline', csp: TRUSTED_TYPES },
  { name: 'trusted-types-shared', form: 'shared', script: 'defer', csp: TRUSTED_TYPES },
  { name: 'reduced-motion', form: 'inline', reducedMotion: true },
  { name: 'no-script', form: 'inline', noScript: true },
];
// All cases of all words on one page, once in each form.
export const TOGETHER = [
  { name: 'together-inline', form: 'inline', together: true },
  { name: 'together-shared', form: 'shared', script: 'defer', together: true },
];

export const SHARED_SCRIPT = 'caprello-effects.js';

const escapeText = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

// WCAG relative luminance of #RRGGBB.
export function luminance(hex) {
  const channel = (i) => {
    const c = parseInt(hex.slice(i, i + 2), 16) / 255;
    return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * channel(1) + 0.7152 * channel(3) + 0.0722 * channel(5);
}

// The page text's colour on a background: black or white, whichever contrasts more.
export function textColourOn(background) {
  const l = luminance(background);
  return (l + 0.05) / 0.05 >= 1.05 / (l + 0.05) ? '#000000' : '#ffffff';
}

// The colours of a block holding a case with a stated background, as a style attribute value.
const colours = (background) => `background-color: ${background}; color: ${textColourOn(background)}`;

// The page's source. blocks: [{snippet, testCase}]; one block unless together. The inserted
// loadings leave the snippet out: the insert script (insertScript) brings it.
export function pageSource(loading, title, blocks) {
  const x = !!loading.xhtml;
  const lines = [];
  const one = !loading.together;
  const lang = one ? blocks[0].testCase.lang : 'en-US';
  const shared = (extra) => `<script src="${SHARED_SCRIPT}"${extra}></script>`;
  lines.push('<!DOCTYPE html>');
  lines.push(x ? `<html xmlns="http://www.w3.org/1999/xhtml" lang="${lang}" xml:lang="${lang}">` : `<html lang="${lang}">`);
  lines.push('<head>');
  lines.push(x ? '<meta charset="utf-8"/>' : '<meta charset="utf-8">');
  lines.push(`<meta name="viewport" content="width=device-width, initial-scale=1"${x ? '/' : ''}>`);
  lines.push(`<title>${escapeText(title)}</title>`);
  if (loading.script === 'defer') lines.push(shared(' defer="defer"'));
  if (loading.script === 'async') lines.push(shared(' async="async"'));
  if (loading.script === 'module') lines.push(shared(' type="module"'));
  if (loading.insert) lines.push('<script src="insert.js" defer="defer"></script>');
  lines.push('</head>');
  const background = one && blocks[0].testCase.background;
  lines.push(background ? `<body style="${colours(background)}">` : '<body>');
  lines.push('<main>');
  lines.push(`<h1>${escapeText(title)}</h1>`);
  if (!loading.insert) {
    for (const { snippet, testCase } of blocks) {
      let text = snippet;
      if (loading.place === 'p')
        text = `<p>Before the effect, ${snippet} and after it.</p>`;
      if (!one) {
        const attributes = [];
        if (testCase.lang !== 'en-US') attributes.push(`lang="${testCase.lang}"${x ? ` xml:lang="${testCase.lang}"` : ''}`);
        if (testCase.background) attributes.push(`style="${colours(testCase.background)}"`);
        text = `<div${attributes.map((a) => ' ' + a).join('')}>${snippet}</div>`;
      }
      lines.push(text);
    }
  }
  lines.push('</main>');
  if (loading.script === 'end') lines.push(shared(''));
  lines.push('</body>');
  lines.push('</html>');
  return lines.join('\n') + '\n';
}

// The script of an inserted loading: once the page has loaded (and with it the shared script),
// it puts the snippet's markup into a new <div> in <main>, through innerHTML or as nodes parsed
// apart and appended (neither runs the snippet's own inline script).
export function insertScript(loading, snippet) {
  const put = loading.insert === 'innerHTML'
    ? '  host.innerHTML = markup;'
    : ["  const parsed = new DOMParser().parseFromString(markup, 'text/html');",
       '  for (const node of Array.from(parsed.body.childNodes))',
       '    host.appendChild(node);'].join('\n');
  return [
    '(() => {',
    `  const markup = ${JSON.stringify(snippet)};`,
    "  window.addEventListener('load', () => {",
    "    const host = document.createElement('div');",
    "    document.querySelector('main').appendChild(host);",
    put.replace(/^/gm, '  '),
    '  });',
    '})();',
    '',
  ].join('\n');
}

// A 1x1 transparent GIF, for every image a snippet names.
const GIF = Buffer.from('R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7', 'base64');
const IMAGE = /\.(gif|png|jpe?g|webp|svg)$/i;
const PAGE = /\.html?$/i;
const OTHER_PAGE = '<!DOCTYPE html>\n<html lang="en-US"><head><meta charset="utf-8"><title>Another page</title></head>' +
  '<body><main><h1>Another page</h1></main></body></html>\n';

// What answers a request for a file the test did not make: an image for an image's name,
// a small page for a page's name, else nothing (404).
export function standIn(path) {
  if (IMAGE.test(path)) return { status: 200, type: 'image/gif', body: GIF };
  if (PAGE.test(path)) return { status: 200, type: 'text/html; charset=utf-8', body: OTHER_PAGE };
  return null;
}

// The local server: files put with put(path, {body, type, csp}); the shared script at any
// folder's caprello-effects.js. Started on a free loopback port.
export async function startServer(sharedScript) {
  const files = new Map();
  const server = http.createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    let file = files.get(path);
    if (!file && path.endsWith('/' + SHARED_SCRIPT))
      file = { body: sharedScript, type: 'text/javascript; charset=utf-8' };
    if (!file && path === '/favicon.ico')
      file = { status: 204 };
    if (!file)
      file = standIn(path);
    if (!file) {
      response.writeHead(404, { 'content-type': 'text/plain' });
      response.end('not found');
      return;
    }
    const headers = { 'cache-control': 'no-store' };
    if (file.type) headers['content-type'] = file.type;
    if (file.csp) headers['content-security-policy'] = file.csp;
    response.writeHead(file.status || 200, headers);
    response.end(file.body || '');
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {
    origin,
    put: (path, file) => files.set(path, file),
    close: () => new Promise((resolve) => {
      server.closeAllConnections();
      server.close(resolve);
    }),
  };
}

// The files of one loading of one page: its source, content type and policy, and the insert
// script of an inserted loading; put on the server under /pages/N/.
export function servePage(server, n, loading, title, blocks) {
  const folder = `/pages/${n}/`;
  const name = loading.xhtml ? 'page.xhtml' : 'page.html';
  const source = pageSource(loading, title, blocks);
  server.put(folder + name, {
    body: source,
    type: loading.xhtml ? 'application/xhtml+xml; charset=utf-8' : 'text/html; charset=utf-8',
    csp: loading.csp,
  });
  if (loading.insert)
    server.put(folder + 'insert.js', { body: insertScript(loading, blocks[0].snippet), type: 'text/javascript; charset=utf-8' });
  return { url: server.origin + folder + name, source };
}
