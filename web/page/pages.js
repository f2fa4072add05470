// Caprello on the web, the pages of index.html: the home page (the wizards in their groups,
// About, Help and the box that opens a pasted snippet), About, and the view the address names,
// switched as the address changes.
(function (parts) {
  'use strict';

  var el = parts.el;
  var MORE_SNIPPETS = 'The text holds more than one snippet: only the first was opened.';

  var current = null;
  var pasteNotice = '';   // said on the wizard a pasted text opens

  // The wizard the page shows, or null.
  parts.current = function () { return current; };

  // --- Reading a snippet back -----------------------------------------------------------
  parts.readBackBox = function (prefix) {
    var id = prefix + 'paste';
    var area = el('textarea', { id: id, rows: 3, class: 'cap-paste', 'data-control': 'paste', spellcheck: 'false' });
    var message = el('p', { class: 'cap-alert', role: 'alert', 'data-control': 'pasteMessage' });
    var open = el('button', { type: 'button', 'data-action': 'read', text: 'Open in its wizard' });
    // The text as pasted: a text box's value holds every line break as LF.
    var read = function (pasted) {
      if (!parts.loadedCore()) { parts.ready.then(function () { read(pasted); }, showFailure); return; }
      var text = typeof pasted === 'string' && pasted ? pasted : area.value;
      var found = parts.readSnippet(text);
      if (!found) { message.textContent = 'This text holds no Caprello snippet.'; return; }
      if (found.skipped) { message.textContent = 'The snippet was edited by hand and cannot be read back: ' + found.skipped; return; }
      message.textContent = '';
      // The line separators the snippet was pasted with; a second snippet is named.
      var made = text.slice(found.start, found.end);
      var sep = made.indexOf('\r\n') >= 0 ? 'crlf' : made.indexOf('\r') >= 0 ? 'cr' : 'lf';
      pasteNotice = parts.readSnippet(text.slice(found.end)) ? MORE_SNIPPETS : '';
      // A modern snippet opens in its own form: the address says the form, the arguments do not.
      var args = found.args.filter(function (a) { return a !== '--modern' && a !== '--shared-script'; });
      if (parts.pushAddress(found.word, args, { sep: sep, form: parts.outputOf(found.output).key })) return;
      if (current) current.lastHash = null;
      try { route(); } catch (e) { showFailure(e); }
    };
    open.addEventListener('click', read);
    area.addEventListener('paste', function (e) {
      var pasted = e.clipboardData ? e.clipboardData.getData('text/plain') : '';
      setTimeout(function () { read(pasted); }, 0);
    });
    return el('section', { class: 'cap-readback', 'aria-labelledby': id + '-title' }, [
      el('h2', { id: id + '-title', text: 'Edit a snippet' }),
      el('label', { for: id, text: 'Paste a snippet made by Caprello to open its wizard with every setting as it was made:' }),
      area, el('div', { class: 'cap-actions' }, [open]), message
    ]);
  };

  // --- The pages ------------------------------------------------------------------------
  function homePage(root, message) {
    var forms = parts.forms;
    document.title = 'Caprello';
    var main = el('section', { class: 'cap-home' }, [
      el('h1', { text: 'Caprello' }),
      el('p', { text: 'Small JavaScript effects for your web page: pick one, set it up, see it live and copy its snippet into your page.' }),
      el('p', { class: 'cap-modern-line', text: 'Each wizard writes its snippet in the classic form, as written for 1990s browsers, or in the modern form: ' +
        'valid HTML5 whose effects work in today\u2019s browsers (moving ones with a pause button), its script inline or one shared script for the whole page.' })
    ]);
    var groups = forms.groups;
    groups.forEach(function (g) {
      var list = el('ul', { class: 'cap-commands' });
      forms.words.filter(function (w) { return w.group === g; }).forEach(function (w) {
        list.appendChild(el('li', null, [el('a', { href: '#' + w.word, text: w.caption }), document.createTextNode(' \u2014 ' + w.line)]));
      });
      var hid = 'group-' + groups.indexOf(g);
      main.appendChild(el('section', { 'aria-labelledby': hid }, [el('h2', { id: hid, text: g }), list]));
    });
    main.appendChild(el('p', { class: 'cap-about-link' }, [el('a', { href: '#ABOUT', text: 'About Caprello' }), document.createTextNode(' \u00b7 '),
      el('a', { href: 'help/index.htm', text: 'Help' })]));
    main.appendChild(parts.readBackBox('home-'));
    if (message) main.insertBefore(el('p', { class: 'cap-alert', role: 'alert', text: message }), main.children[1]);
    root.textContent = '';
    root.appendChild(main);
  }

  function aboutPage(root) {
    document.title = 'About Caprello';
    root.textContent = '';
    root.appendChild(el('section', { class: 'cap-about' }, [
      el('h1', { text: 'About Caprello' }),
      el('p', { text: 'Caprello Lite, Version 1.02 Lite, on the web: the wizards of the desktop program, the same form models and generators compiled to WebAssembly.' }),
      el('p', null, [el('a', { href: 'license.txt', text: 'View License' })]),
      el('p', null, [el('a', { href: '#', text: 'Back to the wizards' })])
    ]));
  }

  // The view the address names, drawn unless it is already shown.
  function route() {
    var root = document.getElementById('app');
    if (!root) return;
    var where = parts.whereTo();
    if (current && current.lastHash === location.hash) return;
    if (current) { current.close(); current = null; }
    if (where.word === 'ABOUT') return aboutPage(root);
    if (where.word === null) return homePage(root, 'The address names no wizard: ' + where.written);
    if (!parts.wordInfo(where.word)) return homePage(root);
    var settings = parts.queryToArgs(where.query);
    current = new parts.Wizard(root, where.word, {
      args: settings.args,
      wrong: settings.wrong,
      notice: pasteNotice,
      lineSeparator: where.page.sep,
      output: where.page.form,
      route: parts.writeAddress
    });
    pasteNotice = '';
    document.title = parts.wordInfo(where.word).caption + ' \u2014 Caprello';
    current.open();
    if (where.kept && current.linkEl) current.linkEl.textContent = parts.TOO_LONG_FOR_A_LINK;
    if (!performance.getEntriesByName('caprello-wizard-usable').length) performance.mark('caprello-wizard-usable');
    // A new view: the keyboard starts at its heading, as a screen reader's reading does.
    var heading = root.querySelector('h1');
    if (heading) { heading.tabIndex = -1; heading.focus(); }
  }

  function showFailure(e) {
    var root = document.getElementById('app');
    root.textContent = '';
    root.appendChild(el('p', { role: 'alert', text: 'Caprello could not start in this browser: ' + (e && e.message || e) }));
  }

  // The page of index.html (a page without #app, an editor's, draws only what it asks for).
  // The module's script is asked for first and runs after this task: the first view is drawn
  // at once (a wizard takes typing before the module is ready).
  parts.start = function () {
    parts.loadCore();
    if (!document.getElementById('app')) return;
    var go = function () {
      try { route(); } catch (e) { showFailure(e); }
    };
    window.addEventListener('hashchange', go);
    parts.ready.catch(showFailure);
    go();
  };
})(window.CaprelloWebParts = window.CaprelloWebParts || {});
