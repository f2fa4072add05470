// Caprello on the web, what every part of the page script shares: the namespace the parts
// meet in (CaprelloWebParts), the folder the script came from, the line separators, the
// catalogue's words and the one helper that makes elements. The parts, in the order the
// build joins them into caprello-web.js: base, core, address, wizard, form, listbox,
// jumplist, preview, pages, api.
(function (parts) {
  'use strict';

  parts.forms = window.CaprelloForms;
  // The folder this script was loaded from: the preview page and the help pages are beside
  // it, also when a wizard is drawn into another page (an editor's web view).
  var script = document.currentScript;
  parts.base = script && script.src ? script.src.replace(/[^\/]*$/, '') : '';

  var SEPARATORS = parts.SEPARATORS = [
    { key: 'lf', text: '\n', caption: 'LF (today\u2019s editors)' },
    { key: 'crlf', text: '\r\n', caption: 'CR LF (Windows)' },
    { key: 'cr', text: '\r', caption: 'CR (as the desktop inserts)' }
  ];

  // The forms a snippet is made in: its key (the address's form=, the embedding API's
  // options.output), the module's name of it and the choice's caption.
  var OUTPUTS = parts.OUTPUTS = [
    { key: 'classic', core: 'classic', caption: 'Classic (as written for 1990s browsers)' },
    { key: 'modern', core: 'modern', caption: 'Modern (today\u2019s pages)' },
    { key: 'modern-shared', core: 'shared-script', caption: 'Modern, shared script' }
  ];

  // The form of a key or of the module's name of it; the classic form for anything else.
  parts.outputOf = function (key) {
    for (var i = 0; i < OUTPUTS.length; ++i)
      if (OUTPUTS[i].key === key || OUTPUTS[i].core === key) return OUTPUTS[i];
    return OUTPUTS[0];
  };

  // The shared script of the modern form (caprello-effects.js, also in this folder), which the
  // build puts into this script: Download saves it and the preview runs it, from file:// too.
  parts.sharedScript = window.CaprelloSharedScript || '';

  parts.joinLines = function (snippet, separator) {
    return separator === '\r' ? snippet : snippet.split('\r').join(separator);
  };

  parts.separatorOf = function (key) {
    for (var i = 0; i < SEPARATORS.length; ++i)
      if (SEPARATORS[i].key === key || SEPARATORS[i].text === key) return SEPARATORS[i];
    return SEPARATORS[0];
  };

  parts.wordInfo = function (word) {
    var words = parts.forms.words;
    for (var i = 0; i < words.length; ++i)
      if (words[i].word === word) return words[i];
    return null;
  };

  parts.el = function (tag, attrs, children) {
    var node = document.createElement(tag);
    if (attrs) for (var key in attrs) {
      if (attrs[key] === null || attrs[key] === undefined || attrs[key] === false) continue;
      if (key === 'text') node.textContent = attrs[key];
      else node.setAttribute(key, attrs[key] === true ? '' : attrs[key]);
    }
    (children || []).forEach(function (child) { if (child) node.appendChild(child); });
    return node;
  };
})(window.CaprelloWebParts = window.CaprelloWebParts || {});
