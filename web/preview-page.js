// The live preview's page: one snippet on a small page of its own, with text of "your page"
// around it. What a snippet would do to the window (go to another page, open a window, step
// through the history) is told on the page instead of done, and the page reaches nothing
// outside itself: no peer connections, no frames.
// One file for both previews: the web page's preview frame has it inlined into preview.html
// when the web folder is laid out, and the VS Code extension's preview panel requires it. The
// web page also loads it, to word the note of what a snippet would do.
(function (root, factory) {
  'use strict';
  if (typeof module === 'object' && module.exports) module.exports = factory();
  else root.CaprelloPreviewPage = factory();
})(this, function () {
  'use strict';

  // Runs in the preview page before the snippet. With a reporter (a function the page that
  // made the frame left in window.capReport, taken away here before the snippet runs), each
  // thing the snippet would do also goes to it as {kind, url, features, steps}.
  function shim() {
    var report = null;
    if (Object.prototype.hasOwnProperty.call(window, 'capReport')) {
      report = window.capReport;
      delete window.capReport;
    }
    var told = [];
    function tell(text, what) {
      told.push(text);
      if (report) report(what);
      var note = document.getElementById('cap-told');
      if (note) note.textContent = told.join(' ');
    }
    function goTo(url) { tell('The page would go to ' + String(url) + '.', { kind: 'go', url: String(url) }); }

    // No peer connections in this window nor in any frame the snippet makes: they reach any
    // address (STUN and TURN over UDP), which no content policy of every browser stops.
    var frameTags = 'iframe,frame,object,embed,portal,fencedframe';
    function lockDown(win) {
      try {
        if (win.capLocked) return;
        Object.defineProperty(win, 'capLocked', { value: true });
      } catch (e) { return; }
      Object.getOwnPropertyNames(win).forEach(function (name) {
        if (!/^(webkit|moz)?RTC/.test(name)) return;
        try { Object.defineProperty(win, name, { value: undefined, writable: false, configurable: false }); } catch (e) { /* kept */ }
      });
      var doc = win.document;
      // A frame goes as soon as it is seen: it would be a window of its own.
      var dropFrames = function () {
        try {
          doc.querySelectorAll(frameTags).forEach(function (f) { f.remove(); });
          for (var i = 0; i < win.length; ++i) lockDown(win[i]);
        } catch (e) { /* a window being closed */ }
      };
      // Fires as a frame's first empty page is made, before anything can reach it.
      var onLoad = function (e) {
        if (e.target && e.target.matches && e.target.matches(frameTags)) e.target.remove();
      };
      // Once more after the page is opened afresh, which takes its listeners away.
      var listen = function () { doc.addEventListener('load', onLoad, true); };
      listen();
      new win.MutationObserver(dropFrames).observe(doc, { childList: true, subtree: true });
      // Every way to put markup into the page drops the frames it made before it returns.
      var after = function (proto, name, also) {
        var d = proto && Object.getOwnPropertyDescriptor(proto, name);
        if (!d) return;
        if (d.set) {
          var set = d.set;
          Object.defineProperty(proto, name, { get: d.get, set: function (v) { set.call(this, v); dropFrames(); }, configurable: true });
        } else if (typeof d.value === 'function') {
          var method = d.value;
          proto[name] = function () {
            var result = method.apply(this, arguments);
            if (also) also();
            dropFrames();
            return result;
          };
        }
      };
      ['appendChild', 'insertBefore', 'replaceChild'].forEach(function (n) { after(win.Node.prototype, n); });
      ['append', 'prepend', 'before', 'after', 'replaceWith', 'replaceChildren', 'insertAdjacentElement',
        'insertAdjacentHTML', 'setHTMLUnsafe', 'innerHTML', 'outerHTML'].forEach(function (n) { after(win.Element.prototype, n); });
      ['append', 'prepend', 'replaceChildren'].forEach(function (n) { after(win.DocumentFragment.prototype, n); });
      ['write', 'writeln', 'open'].forEach(function (n) { after(win.Document.prototype, n, listen); });
      if (win.Range) after(win.Range.prototype, 'insertNode');
      // Frames in a shadow tree would be out of the search's reach.
      if (win.Element.prototype.attachShadow)
        win.Element.prototype.attachShadow = function () { throw new win.DOMException('No shadow trees in the preview', 'NotSupportedError'); };
      ['HTMLIFrameElement', 'HTMLFrameElement', 'HTMLObjectElement', 'HTMLEmbedElement'].forEach(function (type) {
        var proto = win[type] && win[type].prototype;
        ['contentWindow', 'contentDocument'].forEach(function (name) {
          var d = proto && Object.getOwnPropertyDescriptor(proto, name);
          if (d && d.get) Object.defineProperty(proto, name, { get: function () { return null; }, configurable: false });
        });
      });
    }
    lockDown(window);

    // Going to another page: the snippet's `location` is turned to this one (its text only,
    // in this frame: a location cannot be replaced).
    var fake = {
      get href() { return location.href; },
      set href(url) { goTo(url); },
      assign: function (url) { goTo(url); },
      replace: function (url) { goTo(url); },
      reload: function () { tell('The page would load again.', { kind: 'reload' }); },
      toString: function () { return location.href; }
    };
    ['protocol', 'host', 'hostname', 'port', 'pathname', 'search', 'hash', 'origin'].forEach(function (key) {
      Object.defineProperty(fake, key, { get: function () { return location[key]; } });
    });
    Object.defineProperty(window, 'capLocation', {
      get: function () { return fake; },
      set: function (url) { goTo(url); }
    });
    // A link of the page followed (the modern form's are plain links): told, not followed. A
    // link to a place in the page, a javascript: URL and a click the snippet handles itself
    // (it cancels it) are left as they are.
    window.addEventListener('click', function (e) {
      var link = !e.defaultPrevented && e.target && e.target.closest ? e.target.closest('a[href], area[href]') : null;
      var href = link ? link.getAttribute('href') : '';
      if (!link || /^\s*(#|javascript:)/i.test(href)) return;
      e.preventDefault();
      goTo(href);
    });
    // Windows and the history: replaced where they are.
    window.open = function (url, name, features) {
      tell('A window would open with ' + (url ? String(url) : 'an empty page') + (features ? ' (' + features + ')' : '') + '.',
        { kind: 'open', url: url ? String(url) : '', features: features ? String(features) : '' });
      return null;
    };
    var steps = function (n) {
      n = Math.trunc(Number(n)) || 0;
      if (n < 0) tell('The browser would go back ' + -n + ' page(s).', { kind: 'history', steps: n });
      else if (n > 0) tell('The browser would go forward ' + n + ' page(s).', { kind: 'history', steps: n });
      else tell('The page would load again.', { kind: 'reload' });
    };
    History.prototype.back = function () { tell('The browser would go back one page.', { kind: 'back' }); };
    History.prototype.forward = function () { tell('The browser would go forward one page.', { kind: 'forward' }); };
    History.prototype.go = function (n) {
      if (Math.trunc(Number(n)) === -1) return History.prototype.back();
      if (Math.trunc(Number(n)) === 1) return History.prototype.forward();
      steps(n);
    };
    ['pushState', 'replaceState'].forEach(function (name) { History.prototype[name] = function () {}; });
    // The status bar browsers no longer show.
    setInterval(function () {
      var bar = document.getElementById('cap-status');
      if (bar && bar.textContent !== String(window.status)) bar.textContent = window.status;
    }, 50);
  }

  // The snippet's `location` turned to the shim's: a location cannot be replaced in place.
  // Only where it is script (inside script elements and event-handler attributes) and only
  // outside the script's strings and comments, so that the page's text, a caption, a list
  // entry or a window's features show as written.
  function navigationFree(snippet) {
    return snippet
      .replace(/(<script\b[^>]*>)([\s\S]*?)(<\/script\s*>|$)/gi, function (m, open, code, close) {
        return open + codeNavigationFree(code) + close;
      })
      .replace(/(\son[a-z]+\s*=\s*)("[^"]*"|'[^']*')/gi, function (m, name, value) {
        return name + value[0] + codeNavigationFree(value.slice(1, -1)) + value[0];
      });
  }

  // The same in a piece of script.
  function codeNavigationFree(code) {
    var out = '';
    var i = 0;
    var upTo = function (end, from) {
      var at = code.indexOf(end, from);
      return at < 0 ? code.length : at + end.length;
    };
    while (i < code.length) {
      var c = code[i];
      var next = i;
      if (c === '"' || c === "'" || c === '`') {
        next = i + 1;
        while (next < code.length && code[next] !== c && code[next] !== '\n' && code[next] !== '\r')
          next += code[next] === '\\' ? 2 : 1;
        next = Math.min(next + 1, code.length);
      } else if (code.startsWith('//', i) || code.startsWith('<!--', i) || code.startsWith('-->', i)) {
        next = i;
        while (next < code.length && code[next] !== '\n' && code[next] !== '\r') ++next;
      } else if (code.startsWith('/*', i)) {
        next = upTo('*/', i + 2);
      } else {
        var name = /^(?:[A-Za-z_$][\w$]*\.)*[A-Za-z_$][\w$]*/.exec(code.slice(i, i + 200));
        if (name && (i === 0 || !/[\w$.]/.test(code[i - 1]))) {
          // Whatever window's location it is (window.location.href, targetFrame.location).
          var parts = name[0].split('.');
          var at = parts.indexOf('location');
          out += at < 0 ? name[0] : ['capLocation'].concat(parts.slice(at + 1)).join('.');
          i += name[0].length;
          continue;
        }
        next = i + 1;
      }
      out += code.slice(i, next);
      i = next;
    }
    return out;
  }

  // The texts the snippet holds in quotes, as written.
  function quoted(snippet) {
    var found = [];
    var re = /'((?:[^'\\\r\n]|\\.)*)'|"((?:[^"\\\r\n]|\\.)*)"/g;
    var m;
    while ((m = re.exec(snippet))) found.push(m[1] !== undefined ? m[1] : m[2]);
    return found;
  }

  // The address a snippet's navigation went to, as the snippet writes it: one of its quoted
  // texts, else null.
  function writtenAddress(snippet, url) {
    if (typeof url !== 'string' || url === '') return null;
    return quoted(snippet).indexOf(url) >= 0 ? url : null;
  }

  // What the page tells the author of a thing the snippet in the frame would do, worded here
  // from the snippet the frame was given: a report names only what that snippet holds.
  function noteOf(what, snippet) {
    if (!what || typeof what !== 'object') return '';
    var written = function (url) { return writtenAddress(snippet || '', url); };
    switch (what.kind) {
      case 'go': {
        var to = written(what.url);
        return to ? 'The page would go to ' + to + '.' : 'The page would go to another page.';
      }
      case 'open': {
        var page = what.url ? written(what.url) : '';
        var features = what.features ? written(what.features) : '';
        return 'A window would open with ' + (page === null ? 'another page' : page || 'an empty page') +
          (features ? ' (' + features + ')' : '') + '.';
      }
      case 'reload': return 'The page would load again.';
      case 'back': return 'The browser would go back one page.';
      case 'forward': return 'The browser would go forward one page.';
      case 'history': {
        var n = Math.trunc(Number(what.steps)) || 0;
        if (n < 0) return 'The browser would go back ' + -n + ' page(s).';
        if (n > 0) return 'The browser would go forward ' + n + ' page(s).';
        return 'The page would load again.';
      }
    }
    return '';
  }

  function escapeHtml(text) {
    return String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
  }

  // The preview page of `snippet`; null: the settings are refused, and the page shows
  // `message`. `head` is markup put first in the page's head; `navigating` turns the
  // snippet's `location` to the shim's; `sharedScript`, the text of the modern form's shared
  // script (caprello-effects.js), is run at the end of the page as a page of the shared-script
  // form loads it.
  function previewPage(snippet, options) {
    var o = options || {};
    // Inline, as a script is put inline: a "<" that would start the end tag of the script
    // element or a markup comment (in its comments and strings only) written "<\", the same
    // text to the script.
    var shared = typeof o.sharedScript === 'string' ? o.sharedScript.replace(/<(\/script|!-{2})/gi, '<\\$1') : '';
    if (shared && o.navigating) shared = codeNavigationFree(shared);
    var body;
    if (snippet === null || snippet === undefined) {
      body = '<p class="cap-none">' + escapeHtml(o.message || '') + '</p>';
    } else {
      body = '<p>Some text of your page before the snippet.</p>\n' +
        (o.navigating ? navigationFree(snippet) : snippet) +
        '\n<p>Some text of your page after it.</p>';
    }
    return '<!DOCTYPE html><html lang="en"><head><meta charset="utf-8">' + (o.head || '') +
      '<title>Live preview</title>' +
      '<style>body{font:15px/1.4 sans-serif;margin:8px;color:#111;background:#fff}' +
      '#cap-told:empty,#cap-status:empty{display:none}#cap-told{background:#fff3c4;padding:4px;margin:0 0 8px}' +
      '#cap-status{position:fixed;left:0;right:0;bottom:0;background:#e8e8e8;font:12px sans-serif;padding:2px 6px}</style>' +
      '<script>(' + shim.toString() + ')();<\/script></head>' +
      '<body><p id="cap-told" role="status"></p>' +
      body + '<div id="cap-status" aria-label="Status bar"></div>' +
      (shared ? '<script>' + shared + '<\/script>' : '') + '</body></html>';
  }

  return { previewPage: previewPage, noteOf: noteOf };
});
