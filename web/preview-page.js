// The live preview's page: one snippet on a small page of its own, with text of "your page"
// around it. What a snippet would do to the window (go to another page, open a window, step
// through the history) is told on the page instead of done.
// One file for both previews: the web page's preview frame has it inlined into preview.html
// when the web folder is laid out, and the VS Code extension's preview panel requires it.
(function (root, factory) {
  'use strict';
  if (typeof module === 'object' && module.exports) module.exports = factory();
  else root.CaprelloPreviewPage = factory();
})(this, function () {
  'use strict';

  // Runs in the preview page before the snippet. With tellsParent, each thing told also goes
  // to the parent frame as a message {type: 'navigation', text}.
  function shim(tellsParent) {
    var told = [];
    function tell(text) {
      told.push(text);
      if (tellsParent) parent.postMessage({ type: 'navigation', text: text }, '*');
      var note = document.getElementById('cap-told');
      if (note) note.textContent = told.join(' ');
    }
    var fake = {
      get href() { return location.href; },
      set href(url) { tell('The page would go to ' + url + '.'); },
      assign: function (url) { tell('The page would go to ' + url + '.'); },
      replace: function (url) { tell('The page would go to ' + url + '.'); },
      reload: function () { tell('The page would load again.'); },
      toString: function () { return location.href; }
    };
    ['protocol', 'host', 'hostname', 'port', 'pathname', 'search', 'hash', 'origin'].forEach(function (key) {
      Object.defineProperty(fake, key, { get: function () { return location[key]; } });
    });
    Object.defineProperty(window, 'capLocation', {
      get: function () { return fake; },
      set: function (url) { tell('The page would go to ' + url + '.'); }
    });
    window.capOpen = function (url, name, features) {
      tell('A window would open with ' + (url || 'an empty page') + (features ? ' (' + features + ')' : '') + '.');
      return null;
    };
    window.capHistory = {
      back: function () { tell('The browser would go back one page.'); },
      forward: function () { tell('The browser would go forward one page.'); },
      go: function (n) { tell('The browser would go ' + (n < 0 ? 'back ' + -n : 'forward ' + n) + ' page(s).'); },
      get length() { return history.length; }
    };
    // The status bar browsers no longer show.
    setInterval(function () {
      var bar = document.getElementById('cap-status');
      if (bar && bar.textContent !== String(window.status)) bar.textContent = window.status;
    }, 50);
  }

  // The snippet's own ways to leave the page, turned to the shim's.
  function navigationFree(snippet) {
    return snippet
      .replace(/\b(?:[A-Za-z_$][\w$]*\.)*location\b/g, 'capLocation')
      .replace(/(?:\bwindow\.|(?<![\w.$]))open\s*\(/g, 'capOpen(')
      .replace(/\b(?:window\.)?history\.(?=back|forward|go|length)/g, 'capHistory.');
  }

  function escapeHtml(text) {
    return String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
  }

  // The preview page of `snippet`; null: the settings are refused, and the page shows
  // `message`. `head` is markup put first in the page's head; `navigating` turns the
  // snippet's navigation to the shim's; `tellsParent` as for the shim.
  function previewPage(snippet, options) {
    var o = options || {};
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
      '<script>(' + shim.toString() + ')(' + (o.tellsParent ? 'true' : 'false') + ');<\/script></head>' +
      '<body><p id="cap-told" role="status"></p>' +
      body + '<div id="cap-status" aria-label="Status bar"></div></body></html>';
  }

  return { previewPage: previewPage };
});
