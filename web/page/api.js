// Caprello on the web, the embedding API: the global CaprelloWeb, through which an editor's
// web view draws a wizard into any element, and the start of index.html's page.
(function (parts) {
  'use strict';

  var joinLines = parts.joinLines;
  var needCore = parts.needCore;
  var readSnippet = parts.readSnippet;
  var forms = parts.forms;
  var ready = parts.ready;
  var Wizard = parts.Wizard;
  var separatorOf = parts.separatorOf;
  var start = parts.start;

  window.CaprelloWeb = {
    ready: ready,
    // Draws the wizard of a command word into root; resolves to the open wizard.
    openWizard: function (root, word, options) {
      parts.loadCore();
      return ready.then(function () {
        var w = new Wizard(root, String(word).toUpperCase(), options || {});
        w.open();
        return {
          word: w.word,
          snippetId: w.snippetId,
          close: function () { w.close(); },
          // The form of the snippet: 'classic', 'modern' or 'modern-shared' (options.output
          // starts it, a snippet being edited keeps its own, the author may choose another:
          // options.onOutputChange(form) is told each choice); setOutput chooses one.
          output: function () { return w.output.key; },
          setOutput: function (form) { w.setOutput(String(form)); },
          // The snippet of the settings (null when a check refuses them), with the wizard's
          // own snippet id or the one given.
          snippet: function (snippetId) {
            var o = snippetId ? w.core.generate(String(snippetId), false) : w.generate();
            return o.snippet === undefined ? null : joinLines(o.snippet, w.separator.text);
          }
        };
      });
    },
    // The first snippet of a text: {word, start, end} in UTF-16 code units, or null.
    findSnippet: function (text) {
      var found = readSnippet(text);
      if (!found || found.skipped) return null;
      return { word: found.word, start: found.start, end: found.end };
    },
    words: function () {
      return forms.words.map(function (w) { return { word: w.word, caption: w.caption, group: w.group }; });
    },
    // The text of the modern form's shared script, caprello-effects.js, which a page of
    // snippets in the shared-script form loads once.
    sharedScript: function () { return parts.sharedScript; },
    // A fresh snippet id from the clock, as the desktop draws one for each snippet.
    drawSnippetId: function () { return needCore().drawSnippetId(); },
    // Last Modified's snippet; options.output 'modern' or 'modern-shared' for the modern form.
    lastModified: function (options) {
      var w = new (needCore().Wizard)('LASTMODIFIED');
      try {
        w.setOutput(parts.outputOf(options && options.output).core);
        return joinLines(w.generate('', false).snippet, separatorOf((options && options.lineSeparator) || 'lf').text);
      } finally { w.delete(); }
    },
    // For tests and tools: the caprello-snippet arguments of an open page's wizard.
    _current: function () { return parts.current(); }
  };

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
  else start();
})(window.CaprelloWebParts = window.CaprelloWebParts || {});
