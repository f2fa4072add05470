// Caprello on the web: the home page, one view per command word and the embedding API
// (CaprelloWeb). The forms are drawn from CaprelloForms (made from the .ui dialogs); their
// values, handlers, checks and snippets come from the form models in CaprelloCore.
(function () {
  'use strict';

  var forms = window.CaprelloForms;
  // The folder this script was loaded from: the preview page and the help pages are beside
  // it, also when a wizard is drawn into another page (an editor's web view).
  var script = document.currentScript;
  var base = script && script.src ? script.src.replace(/[^\/]*$/, '') : '';
  var SEPARATORS = [
    { key: 'lf', text: '\n', caption: 'LF (today\u2019s editors)' },
    { key: 'crlf', text: '\r\n', caption: 'CR LF (Windows)' },
    { key: 'cr', text: '\r', caption: 'CR (as the desktop inserts)' }
  ];
  var NO_TYPE = 2;           // the hyperlink type "(none)": the box holds the whole address
  var PREVIEW_DELAY = 120;  // ms after the last change before the preview is redrawn
  var REDIRECT_NOTE = 'No browser of today is redirected: the snippet sends on only Netscape 2 to 4 and ' +
    'Internet Explorer 3 to 5, which it knows by name and version.';
  var MORE_SNIPPETS = 'The text holds more than one snippet: only the first was opened.';
  // The longest address the page writes: browsers refuse or drop much longer ones (Firefox
  // past 1 MiB, Chromium past 2 MiB), and a link that long is no link to share. Settings
  // that make a longer one stay in the page's own history entry, and the page says so.
  var LONGEST_ADDRESS = 65536;
  var TOO_LONG_FOR_A_LINK = 'These settings are too long for a link: the address names only the wizard, ' +
    'and the settings stay with this page (a reload keeps them) but not with a link to it.';   // ms after the last change before the preview is redrawn

  // --- The module ---------------------------------------------------------------------
  // Compiled synchronously when the engine allows it, so that the API answers at once.
  var core = null;
  var coreError = null;
  var ready = new Promise(function (resolve, reject) {
    if (typeof CaprelloCore !== 'function') {
      coreError = new Error('caprello-core.js is not loaded');
      reject(coreError);
      return;
    }
    var module = {};
    var made;
    try { made = CaprelloCore(module); } catch (e) { coreError = e; reject(e); return; }
    if (module.Wizard) { core = module; resolve(module); return; }
    Promise.resolve(made && made.ready ? made.ready : made).then(function (m) {
      core = m && m.Wizard ? m : module;
      resolve(core);
    }, function (e) { coreError = e; reject(e); });
  });
  ready.catch(function () {});

  function needCore() {
    if (core) return core;
    throw coreError || new Error('The Caprello module is still loading: wait for CaprelloWeb.ready');
  }

  function joinLines(snippet, separator) {
    return separator === '\r' ? snippet : snippet.split('\r').join(separator);
  }

  function separatorOf(key) {
    for (var i = 0; i < SEPARATORS.length; ++i)
      if (SEPARATORS[i].key === key || SEPARATORS[i].text === key) return SEPARATORS[i];
    return SEPARATORS[0];
  }

  function wordInfo(word) {
    for (var i = 0; i < forms.words.length; ++i)
      if (forms.words[i].word === word) return forms.words[i];
    return null;
  }

  function el(tag, attrs, children) {
    var node = document.createElement(tag);
    if (attrs) for (var key in attrs) {
      if (attrs[key] === null || attrs[key] === undefined || attrs[key] === false) continue;
      if (key === 'text') node.textContent = attrs[key];
      else node.setAttribute(key, attrs[key] === true ? '' : attrs[key]);
    }
    (children || []).forEach(function (child) { if (child) node.appendChild(child); });
    return node;
  }

  var wizardCount = 0;

  // --- The state in the address ---------------------------------------------------------
  // The fragment is WORD?name=value&..., the caprello-snippet arguments of the settings. A
  // link carries no snippet id: each snippet made from it draws its own.
  function argsToQuery(args) {
    var params = new URLSearchParams();
    for (var i = 0; i < args.length; ++i) {
      var arg = args[i];
      if (arg === '--row') { params.append('--row', args[i + 1] + '\t' + args[i + 2]); i += 2; }
      else if (arg === '--snippet-id') i += 1;
      else if (arg === '--old-editor') params.append('--old-editor', '');
      else {
        var eq = arg.indexOf('=');
        params.append(arg.slice(0, eq), arg.slice(eq + 1));
      }
    }
    return params.toString();
  }

  // One part of an address as it was written, or null when it is not one (a broken escape).
  function decodePart(text) {
    try { return decodeURIComponent(text.replace(/\+/g, ' ')); } catch (e) { return null; }
  }

  // The settings of a fragment's query: {args, wrong}, each pair read on its own; a pair that
  // cannot be read is left out and named in wrong.
  function queryToArgs(query) {
    var args = [];
    var wrong = [];
    query.split('&').forEach(function (pair) {
      if (!pair) return;
      var eq = pair.indexOf('=');
      var key = decodePart(eq < 0 ? pair : pair.slice(0, eq));
      var value = decodePart(eq < 0 ? '' : pair.slice(eq + 1));
      if (key === null || value === null) {
        var name = key !== null ? key : decodePart(pair.split('%')[0]) || pair.slice(0, 40);
        wrong.push(name + ': the address holds a broken escape');
        return;
      }
      if (key === '--row') {
        var tab = value.indexOf('\t');
        args.push('--row', value.slice(0, tab < 0 ? value.length : tab), tab < 0 ? '' : value.slice(tab + 1));
      } else if (key === '--old-editor') args.push('--old-editor');
      else if (key !== 'sep' && key !== '--snippet-id') args.push(key + '=' + value);
    });
    return { args: args, wrong: wrong };
  }

  // --- A wizard -------------------------------------------------------------------------
  function Wizard(root, word, options) {
    this.root = root;
    this.word = word;
    this.options = options || {};
    this.host = this.options.host || null;
    this.prefix = 'cap' + (++wizardCount) + '-';
    this.elements = {};      // control name -> input element(s)
    this.cells = {};         // control name -> the element shown or hidden with it
    this.labels = {};        // control name -> its label element
    this.separator = separatorOf(this.options.lineSeparator || 'lf');
    this.previewTimer = 0;
    this.previewSent = '';
  }

  Wizard.prototype.id = function (name) { return this.prefix + name; };

  Wizard.prototype.model = function (name) {
    for (var i = 0; i < this.controls.length; ++i)
      if (this.controls[i].name === name) return this.controls[i];
    return null;
  };

  Wizard.prototype.open = function () {
    var m = needCore();
    var info = wordInfo(this.word);
    this.form = forms.forms[this.word] || null;
    this.core = new m.Wizard(this.word);
    if (!this.core.valid() || !info) throw new Error('No wizard for the command word ' + this.word);
    this.caption = info.caption;
    if (this.form) {
      this.adder = this.word === 'JUMPLIST' ? new m.Wizard('JUMPLISTADD') : null;
      var args = this.options.args || [];
      if (this.options.snippet) {
        var found = m.readFirstSnippet(String(this.options.snippet));
        if (found && found.word === this.word) args = found.args;
      }
      // Each setting on its own: one the form refuses is named, the others still apply.
      var wrong = (this.options.notice ? [this.options.notice] : []).concat(this.options.wrong || [], this.core.apply(args));
      if (wrong.length) this.startMessage = wrong.join('\n');
    }
    // One id for as long as the wizard is open (the desktop draws one per OK); a snippet being
    // edited keeps its own.
    this.snippetId = this.options.snippetId || this.core.snippetId() || m.drawSnippetId();
    this.controls = this.core.controls();
    this.draw();
    this.refresh();
    // The address changes with the author's changes only: opening leaves it as it came.
    this.opening = true;
    this.update(true);
    this.opening = false;
  };

  Wizard.prototype.close = function () {
    clearTimeout(this.previewTimer);
    window.removeEventListener('message', this.onMessage);
    if (this.previewFrames) this.previewFrames.forEach(function (f) { f.channel.port1.close(); });
    this.previewFrames = null;
    if (this.core) this.core.delete();
    if (this.adder) this.adder.delete();
    this.core = this.adder = null;
    this.root.textContent = '';
  };

  // The settings as caprello-snippet arguments, in the form's order.
  Wizard.prototype.args = function () {
    var args = [];
    if (this.word === 'JUMPLIST') {
      var rows = this.core.rows();
      for (var r = 0; r < rows.length; ++r) args.push('--row', rows[r].name, rows[r].url);
    }
    this.controls.forEach(function (c) {
      switch (c.kind) {
        case 'text': case 'combo': args.push(c.name + '=' + c.text); break;
        case 'check': args.push(c.name + '=' + (c.checked ? '1' : '0')); break;
        case 'option': if (c.checked) args.push(c.name + '=1'); break;
        case 'list': args.push(c.name + '=' + (c.current < 0 ? '' : '#' + c.current)); break;
        case 'slider': args.push(c.name + '=' + c.value); break;
        case 'colour': args.push(c.name + '=' + c.colour); break;
        case 'checklist':
          args.push(c.name + '=' + c.items.filter(function (item, i) { return c.rowChecked[i]; }).join(','));
          break;
      }
    });
    return args;
  };

  // --- Drawing the form from its .ui description ------------------------------------------
  Wizard.prototype.draw = function () {
    var self = this;
    var title = this.caption;
    var heading = el('h1', { id: this.id('title'), text: title });
    var formEl = el('form', { class: 'cap-form', 'aria-labelledby': this.id('title'), novalidate: true });
    formEl.addEventListener('submit', function (e) { e.preventDefault(); });
    if (this.form) formEl.appendChild(this.layout(this.form.layout));

    this.alertEl = el('p', { class: 'cap-alert', role: 'alert', id: this.id('alert') });
    var actions = el('div', { class: 'cap-actions' });
    if (this.host) {
      actions.appendChild(this.button('OK', 'ok', function () { self.ok(); }));
      actions.appendChild(this.button('Cancel', 'cancel', function () { self.host.cancel(); }));
    } else {
      actions.appendChild(this.button('Copy', 'copy', function () { self.copy(); }));
      actions.appendChild(this.button('Download', 'download', function () { self.download(); }));
      this.statusEl = el('span', { class: 'cap-status', role: 'status', id: this.id('status') });
      actions.appendChild(this.statusEl);
      this.linkEl = el('p', { class: 'cap-link-note', role: 'status', 'data-control': 'linkNote' });
    }
    // What a link or a pasted snippet set that the form does not take: stays until closed.
    this.startEl = el('p', { class: 'cap-alert cap-start', role: 'alert', 'data-control': 'startMessage' });
    formEl.appendChild(this.alertEl);
    formEl.appendChild(this.startEl);
    formEl.appendChild(actions);
    if (this.linkEl) formEl.appendChild(this.linkEl);
    this.alertHome = { parent: formEl, before: actions };

    if (!this.host) {
      var sep = el('select', { id: this.id('separator'), 'data-control': 'lineSeparator' });
      SEPARATORS.forEach(function (s) {
        var option = el('option', { value: s.key, text: s.caption });
        if (s === self.separator) option.selected = true;
        sep.appendChild(option);
      });
      sep.addEventListener('change', function () {
        self.separator = separatorOf(sep.value);
        self.update(false);
      });
      this.outputEl = el('textarea', { id: this.id('output'), class: 'cap-output', readonly: true, rows: 8, spellcheck: 'false', 'data-control': 'output' });
      formEl.appendChild(el('div', { class: 'cap-output-box' }, [
        el('div', { class: 'cap-row' }, [el('label', { for: this.id('separator'), text: 'Line separators' }), sep]),
        el('label', { for: this.id('output'), text: 'Snippet' }),
        this.outputEl
      ]));
    }

    var body = el('div', { class: 'cap-body' }, [formEl]);
    // A host with a preview of its own is handed the snippet instead of a frame.
    if (this.host && this.host.preview) this.hostPreview = true;
    else if (this.word !== 'LASTMODIFIED' || !this.host) body.appendChild(this.drawPreview());
    // A way back to the list of effects besides the browser's Back.
    var back = this.host ? null : el('nav', { class: 'cap-back', 'aria-label': 'Caprello' }, [el('a', { href: '#', 'data-action': 'home', text: 'All effects' })]);
    var section = el('section', { class: 'cap-wizard', 'data-word': this.word }, [back, heading, body]);
    if (!this.host) section.appendChild(readBackBox(this.prefix));
    this.root.textContent = '';
    this.root.appendChild(section);
    if (this.startMessage) this.startEl.textContent = this.startMessage;
  };

  Wizard.prototype.button = function (text, key, action) {
    var b = el('button', { type: 'button', 'data-action': key, text: text });
    b.addEventListener('click', action);
    return b;
  };

  Wizard.prototype.layout = function (node) {
    var self = this;
    if (!node) return null;
    switch (node.t) {
      case 'box': {
        var box = el('div', { class: node.dir === 'h' ? 'cap-hbox' : 'cap-vbox' });
        // Option buttons named by the label before them.
        if (node.label) { box.setAttribute('role', 'radiogroup'); box.setAttribute('aria-labelledby', this.id('label-' + node.label)); }
        node.items.forEach(function (item) { var child = self.layout(item); if (child) box.appendChild(child); });
        return box;
      }
      case 'grid': {
        var grid = el('div', { class: 'cap-grid' });
        var columns = 0;
        node.cells.forEach(function (cell) {
          var child = self.layout(cell.node);
          if (!child) return;
          child.style.gridRow = (cell.row + 1) + ' / span ' + cell.rowspan;
          child.style.gridColumn = (cell.col + 1) + ' / span ' + cell.colspan;
          columns = Math.max(columns, cell.col + cell.colspan);
          grid.appendChild(child);
        });
        grid.style.gridTemplateColumns = 'auto' + new Array(columns).join(' 1fr');
        return grid;
      }
      case 'group': {
        var set = el('fieldset', { class: 'cap-group', id: this.id(node.name) }, [el('legend', { text: node.title })]);
        var inner = this.layout(node.body);
        if (inner) set.appendChild(inner);
        return set;
      }
      case 'label': {
        var target = node['for'] && this.model(node['for']);
        var label;
        if (target && target.kind !== 'checklist' && target.kind !== 'option') {
          label = el('label', { for: this.id(node['for']), text: node.text, class: 'cap-label' });
        } else {
          label = el('span', { id: this.id('label-' + (node['for'] || node.name)), text: node.text, class: 'cap-label' });
        }
        if (node['for']) this.labels[node['for']] = label;
        return label;
      }
      case 'link': {
        var a;
        if (node.name === 'lblHelp') {
          a = el('a', { href: base + 'help/' + this.core.helpTopic() + '.htm', target: '_blank', rel: 'noopener', 'data-action': 'help', text: node.text });
          if (this.host) a.addEventListener('click', function (e) { e.preventDefault(); self.host.help(self.word); });
        } else {
          a = el('a', { href: '#' + this.id('preview'), 'data-action': 'preview', text: node.text });
          a.addEventListener('click', function (e) { e.preventDefault(); self.update(true); if (self.previewFrame) self.previewFrame.focus(); });
        }
        return a;
      }
      case 'button':
        return this.listButton(node);
      case 'spacer':
        return el('span', { class: 'cap-spacer', 'aria-hidden': 'true' });
      case 'rows':
        return this.rowsList(node);
      default:
        return this.control(node);
    }
  };

  Wizard.prototype.control = function (node) {
    var self = this;
    var c = this.model(node.name);
    if (!c) return null;   // a widget the page does without
    var id = this.id(node.name);
    var input, cell;
    switch (node.t) {
      case 'edit':
        input = node.multiline ? el('textarea', { id: id, rows: 3 }) : el('input', { id: id, type: 'text' });
        if (c.maxLength > 0) input.maxLength = c.maxLength;
        input.addEventListener('input', function () { self.set(c.name, input.value); });
        break;
      case 'combo':
        if (node.editable || c.kind === 'combo') {
          var listId = id + '-items';
          input = el('input', { id: id, type: 'text', list: listId });
          var datalist = el('datalist', { id: listId });
          c.items.forEach(function (item) { datalist.appendChild(el('option', { value: item })); });
          input.addEventListener('input', function () { self.set(c.name, input.value); });
          cell = el('span', { class: 'cap-cell' }, [input, datalist]);
        } else {
          input = el('select', { id: id });
          input.addEventListener('change', function () { self.set(c.name, input.selectedIndex < 0 ? '' : '#' + input.selectedIndex); });
        }
        break;
      case 'check':
        input = el('input', { id: id, type: 'checkbox' });
        input.addEventListener('change', function () { self.set(c.name, input.checked ? '1' : '0'); });
        cell = el('span', { class: 'cap-choice' }, [input, el('label', { for: id, text: node.text })]);
        break;
      case 'radio':
        input = el('input', { id: id, type: 'radio', name: this.prefix + c.group, value: c.name });
        input.addEventListener('change', function () { if (input.checked) self.set(c.name, '1'); });
        cell = el('span', { class: 'cap-choice' }, [input, el('label', { for: id, text: node.text })]);
        break;
      case 'slider':
        input = el('input', { id: id, type: 'range', min: c.minimum, max: c.maximum });
        input.addEventListener('input', function () { self.set(c.name, input.value); });
        break;
      case 'colour':
        input = el('input', { id: id, type: 'color' });
        input.addEventListener('input', function () { self.set(c.name, input.value.toUpperCase()); });
        var shown = el('output', { for: id, class: 'cap-colour-text', id: id + '-text' });
        this.colourTexts = this.colourTexts || {};
        this.colourTexts[c.name] = shown;
        cell = el('span', { class: 'cap-cell' }, [input, shown]);
        break;
      case 'checklist': {
        var labelId = this.id('label-' + c.name);
        cell = el('div', { class: 'cap-checklist', role: 'group', id: id, 'aria-labelledby': labelId });
        input = [];
        c.items.forEach(function (item, i) {
          var box = el('input', { id: id + '-' + i, type: 'checkbox', 'data-row': i });
          box.addEventListener('change', function () {
            var checked = c.items.filter(function (row, j) { return input[j].checked; });
            self.set(c.name, checked.join(','));
          });
          input.push(box);
          cell.appendChild(el('div', { class: 'cap-choice' }, [box, el('label', { for: id + '-' + i, text: item })]));
        });
        break;
      }
      default:
        return null;
    }
    // A bare input gets a cell too: a check's message shows in it, under the input.
    if (!cell) cell = el('span', { class: 'cap-field' }, [input]);
    if (node.accessible && !Array.isArray(input)) input.setAttribute('aria-label', node.accessible);
    (Array.isArray(input) ? input : [input]).forEach(function (i) { i.setAttribute('data-control', c.name); });
    this.elements[c.name] = input;
    this.cells[c.name] = cell;
    return cell;
  };

  // The Jump List's entries: a list box, its New, Delete, Up and Down buttons, and the add form.
  Wizard.prototype.rowsList = function (node) {
    var self = this;
    var id = this.id(node.name);
    this.rowsEl = el('select', { id: id, size: 6, class: 'cap-rows', 'aria-label': node.label, 'data-control': node.name });
    // The chosen entry in full, its name and its URL each on a line of their own.
    this.rowDetail = el('p', { class: 'cap-row-detail', id: id + '-detail', 'data-control': 'rowDetail', 'aria-live': 'polite' });
    this.rowsEl.setAttribute('aria-describedby', this.rowDetail.id);
    this.rowsEl.addEventListener('change', function () { self.showRowDetail(); });
    return el('div', { class: 'cap-rows-box' }, [this.rowsEl, this.rowDetail]);
  };

  Wizard.prototype.listButton = function (node) {
    var self = this;
    var actions = {
      btnNew: function () { self.showAdder(); },
      btnDelete: function () { self.core.deleteRow(self.rowsEl.selectedIndex); self.afterRows(Math.min(self.rowsEl.selectedIndex, self.core.rows().length - 1)); },
      btnUp: function () { self.afterRows(self.core.moveUp(self.rowsEl.selectedIndex)); },
      btnDown: function () { self.afterRows(self.core.moveDown(self.rowsEl.selectedIndex)); }
    };
    if (!actions[node.name]) return null;
    var b = this.button(node.text, node.name, actions[node.name]);
    b.id = this.id(node.name);
    if (node.name !== 'btnNew') return b;
    // Edit: the chosen entry in the same box, filled; its Add puts it back in its place.
    var edit = this.button('Edit', 'btnEdit', function () {
      var row = self.rowsEl.selectedIndex;
      if (row >= 0 && row < self.core.rows().length) self.showAdder(row);
    });
    edit.id = this.id('btnEdit');
    var both = document.createDocumentFragment();
    both.appendChild(b);
    both.appendChild(edit);
    return both;
  };

  Wizard.prototype.afterRows = function (selected) {
    // An entry being edited is known by its place: a list changed under it closes its box.
    if (this.adderEl && this.adderEl.row >= 0) this.adderEl.finish(false);
    this.controls = this.core.controls();
    this.refresh();
    if (selected >= 0 && selected < this.rowsEl.options.length) this.rowsEl.selectedIndex = selected;
    this.update(true);
  };

  // The box for a new entry, or (editing) for the entry at row, filled with it.
  Wizard.prototype.showAdder = function (editing) {
    var self = this;
    var row = typeof editing === 'number' ? editing : -1;
    // The box already open for the same entry keeps what is typed in it.
    if (this.adderEl && this.adderEl.row === row) { this.adderEl.querySelector('select, input, textarea').focus(); return; }
    if (this.adderEl) this.adderEl.finish(false);
    var add = {
      core: this.adder,
      prefix: this.prefix + 'add-',
      elements: {}, cells: {}, labels: {},
      controls: this.adder.controls(),
      set: function (name, value) {
        self.adder.set(name, value);
        add.controls = self.adder.controls();
        self.refreshControls(add);
      }
    };
    add.id = Wizard.prototype.id;
    add.model = Wizard.prototype.model;
    add.layout = Wizard.prototype.layout;
    add.control = Wizard.prototype.control;
    add.listButton = function () { return null; };
    var alert = el('p', { class: 'cap-alert', role: 'alert', id: add.id('alert') });
    add.alertEl = alert;
    if (row >= 0) {
      // The whole address in the box, as the entry holds it.
      var entry = this.core.rows()[row];
      this.adder.set('cmbProtocol', '#' + NO_TYPE);
      this.adder.set('txtURL', entry.url);
      this.adder.set('txtName', entry.name);
      add.controls = this.adder.controls();
    }
    var box = el('fieldset', { class: 'cap-adder' }, [el('legend', { text: row >= 0 ? 'Edit entry' : 'New entry' }),
      add.layout(forms.forms.JUMPLISTADD.layout), alert]);
    var firstField = function () { return box.querySelector('select, input, textarea'); };
    var finish = function (refocus) {
      box.remove();
      self.adderEl = null;
      if (row >= 0) { self.adder.set('txtURL', ''); self.adder.set('txtName', ''); }
      if (refocus !== false) self.rowsEl.focus();
    };
    box.finish = finish;
    box.row = row;
    var addActions = el('div', { class: 'cap-actions' }, [
      this.button(row >= 0 ? 'OK' : 'Add', 'add', function () {
        var result = row >= 0 ? self.core.replaceEntry(self.adder, row) : self.core.addEntry(self.adder);
        if (result.message) { showMessage(add, result.message, result.control === 'lstMain' ? '' : result.control); return; }
        showMessage(add, '');
        add.controls = self.adder.controls();
        self.refreshControls(add);
        if (row >= 0) { finish(false); self.afterRows(row); self.rowsEl.focus(); return; }
        self.afterRows(self.core.rows().length - 1);
        box.querySelector('input[type=text]').focus();
      }),
      this.button('Close', 'close', finish)
    ]);
    box.appendChild(addActions);
    // As in a dialog: Enter in a field adds, Escape closes.
    box.addEventListener('keydown', function (e) {
      if (e.key === 'Escape') { e.preventDefault(); e.stopPropagation(); finish(); }
      else if (e.key === 'Enter' && !e.isComposing && /^(INPUT|SELECT)$/.test(e.target.tagName)) {
        e.preventDefault();
        box.querySelector('[data-action=add]').click();
      }
    });
    add.alertHome = { parent: box, before: addActions };
    var rowsBox = this.rowsEl.parentNode;
    rowsBox.parentNode.insertBefore(box, rowsBox.nextSibling);
    this.adderEl = box;
    this.refreshControls(add);
    firstField().focus();
  };

  // --- Model to page and back ----------------------------------------------------------
  Wizard.prototype.set = function (name, value) {
    var error = this.core.set(name, value);
    this.controls = this.core.controls();
    this.refresh();
    if (error) this.showAlert(error);
    this.update(false);
  };

  Wizard.prototype.refresh = function () {
    this.refreshControls(this);
    if (this.rowsEl) {
      var rows = this.core.rows();
      var selected = this.rowsEl.selectedIndex;
      this.rowsEl.textContent = '';
      var self = this;
      rows.forEach(function (row) { self.rowsEl.appendChild(el('option', { text: rowLine(row) })); });
      if (selected >= 0 && selected < rows.length) this.rowsEl.selectedIndex = selected;
      this.showRowDetail();
    }
  };

  // An entry on one line of the list: blanks do not push its URL out of sight, and a long
  // name is cut (the entry shows in full below the list once chosen).
  function rowLine(row) {
    var squeeze = function (text) { return String(text).replace(/\s+/g, ' ').trim(); };
    var name = squeeze(row.name);
    if (name.length > 40) name = name.slice(0, 39) + '\u2026';
    return name + ' \u2014 ' + squeeze(row.url);
  }

  Wizard.prototype.showRowDetail = function () {
    var row = this.core.rows()[this.rowsEl.selectedIndex];
    this.rowDetail.textContent = row ? 'Name: ' + row.name + '\nURL: ' + row.url : '';
  };

  // Shows every control as the model holds it: values, visibility, enabling.
  Wizard.prototype.refreshControls = function (view) {
    view.controls.forEach(function (c) {
      var input = view.elements[c.name];
      if (!input) return;
      switch (c.kind) {
        case 'text': case 'combo':
          if (input.value !== c.text) input.value = c.text;
          break;
        case 'list':
          if (input.options.length !== c.items.length) {
            input.textContent = '';
            c.items.forEach(function (item) { input.appendChild(el('option', { text: item })); });
          }
          input.selectedIndex = c.current;
          break;
        case 'check': case 'option':
          input.checked = c.checked;
          break;
        case 'slider':
          input.value = c.value;
          break;
        case 'colour':
          input.value = c.colour.toLowerCase();
          if (view.colourTexts && view.colourTexts[c.name]) view.colourTexts[c.name].textContent = c.colour;
          input.setAttribute('aria-description', c.colour);
          break;
        case 'checklist':
          input.forEach(function (box, i) { box.checked = !!c.rowChecked[i]; });
          break;
      }
      (Array.isArray(input) ? input : [input]).forEach(function (i) { i.disabled = !c.enabled; });
      var cell = view.cells[c.name];
      if (cell) cell.hidden = !c.visible;
      if (view.labels[c.name]) view.labels[c.name].hidden = !c.visible;
    });
  };

  // A message in the view's one alert. A check's message about a control shows right after
  // that control's input, the control marked invalid, described by it and focused; any other
  // message shows above the buttons. An empty message takes the alert away.
  function showMessage(view, message, control) {
    var alert = view.alertEl;
    if (view.invalid) {
      view.invalid.removeAttribute('aria-invalid');
      view.invalid.removeAttribute('aria-describedby');
      view.invalid = null;
    }
    alert.textContent = '';
    var input = control && (view.elements[control] ||
      (view.rowsEl && view.rowsEl.getAttribute('data-control') === control ? view.rowsEl : null));
    if (message && input) {
      var cell = view.cells[control];
      if (cell && cell !== input) cell.appendChild(alert);
      else input.parentNode.insertBefore(alert, input.nextSibling);
      // A check list is marked as its group; focus goes to its first row.
      view.invalid = Array.isArray(input) ? cell : input;
      view.invalid.setAttribute('aria-invalid', 'true');
      view.invalid.setAttribute('aria-describedby', alert.id);
      (Array.isArray(input) ? input[0] : input).focus();
    } else if (alert.parentNode !== view.alertHome.parent || alert.nextSibling !== view.alertHome.before) {
      view.alertHome.parent.insertBefore(alert, view.alertHome.before);
    }
    alert.textContent = message;
  }

  Wizard.prototype.showAlert = function (message, control) {
    showMessage(this, message, control);
  };

  // The snippet of the settings, or the refusal of a check.
  Wizard.prototype.generate = function () {
    return this.core.generate(this.snippetId, false);
  };

  // After a change: the snippet box, the address and (shortly after) the preview.
  Wizard.prototype.update = function (now) {
    var self = this;
    var outcome = this.generate();
    this.outcome = outcome;
    if (this.outputEl) this.outputEl.value = outcome.snippet !== undefined ? joinLines(outcome.snippet, this.separator.text) : '';
    if (outcome.snippet !== undefined && this.alertEl.textContent) this.showAlert('');
    if (!this.host && !this.opening && this.options.route) this.options.route(this);
    clearTimeout(this.previewTimer);
    if (now) this.redrawPreview();
    else this.previewTimer = setTimeout(function () { self.redrawPreview(); }, PREVIEW_DELAY);
  };

  // OK, Copy and Download: the checks first; a refusal is shown and changes nothing.
  Wizard.prototype.checked = function () {
    var outcome = this.generate();
    if (outcome.message !== undefined) {
      this.showAlert(outcome.message, outcome.control);
      return null;
    }
    this.showAlert('');
    return joinLines(outcome.snippet, this.separator.text);
  };

  Wizard.prototype.ok = function () {
    var text = this.checked();
    if (text !== null) this.host.ok(text);
  };

  Wizard.prototype.copy = function () {
    var self = this;
    var text = this.checked();
    if (text === null) return Promise.resolve(false);
    var done = function () { self.statusEl.textContent = 'Copied to the clipboard.'; self.nextSnippetId(); return true; };
    var fallback = function () {
      var copier = function (e) { e.clipboardData.setData('text/plain', text); e.preventDefault(); };
      document.addEventListener('copy', copier);
      var copied = false;
      try { copied = document.execCommand('copy'); } catch (e) { copied = false; }
      document.removeEventListener('copy', copier);
      if (copied) return done();
      self.statusEl.textContent = 'The browser did not allow copying: select the snippet and copy it.';
      self.outputEl.select();
      return false;
    };
    this.statusEl.textContent = '';
    if (navigator.clipboard && navigator.clipboard.writeText)
      return navigator.clipboard.writeText(text).then(done, fallback);
    return Promise.resolve(fallback());
  };

  Wizard.prototype.download = function () {
    var text = this.checked();
    if (text === null) return;
    var blob = new Blob([text], { type: 'text/html;charset=utf-8' });
    var url = URL.createObjectURL(blob);
    var a = el('a', { href: url, download: this.word.toLowerCase() + '.htm' });
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
    this.statusEl.textContent = 'Downloaded as ' + this.word.toLowerCase() + '.htm.';
    this.nextSnippetId();
  };

  // Each snippet made here has an id of its own, as the desktop draws one for each OK: once
  // one is copied or saved, the box shows the next. A fixed id, or that of a snippet being
  // edited, stays.
  Wizard.prototype.nextSnippetId = function () {
    if (this.options.snippetId || this.core.snippetId()) return;
    var used = this.snippetId;
    // Ids drawn within one tick of the clock are equal.
    for (var i = 0; i < 100000 && this.snippetId === used; ++i) this.snippetId = needCore().drawSnippetId();
    var outcome = this.generate();
    this.outcome = outcome;
    if (this.outputEl && outcome.snippet !== undefined) this.outputEl.value = joinLines(outcome.snippet, this.separator.text);
  };

  // --- The live preview ----------------------------------------------------------------
  // A frame runs one snippet once: it is loaded afresh for each. Two frames take turns, so
  // that a redraw goes to one already loaded while the other shows the last snippet. Each
  // frame is spoken to on a channel of its own, handed to it once, before it has a snippet:
  // what the snippet posts to this window is never heard, and a frame that had a snippet is
  // sent no other. The note under the preview is worded here.
  Wizard.prototype.drawPreview = function () {
    var self = this;
    this.previewFrames = [0, 1].map(function (i) { return self.newPreviewFrame(i === 1); });
    this.shown = 0;
    this.previewFrame = this.previewFrames[0].el;
    // A long note scrolls in its box, which the keyboard reaches too.
    this.previewNote = el('p', { class: 'cap-preview-note', role: 'status', tabindex: 0, 'data-control': 'previewNote' });
    // A frame's own page asks for its channel once it has loaded.
    this.onMessage = function (e) {
      if (!self.previewFrames || !e.data || e.data.type !== 'hello') return;
      var from = self.previewFrames.filter(function (f) { return f.el.contentWindow === e.source; })[0];
      if (!from || from.channelGiven) return;
      from.channelGiven = true;
      e.source.postMessage({ type: 'channel' }, '*', [from.channel.port2]);
    };
    window.addEventListener('message', this.onMessage);
    return el('aside', { class: 'cap-preview', id: this.id('preview'), 'aria-labelledby': this.id('preview-title') }, [
      el('h2', { id: this.id('preview-title'), text: 'Live preview' }),
      this.previewFrames[0].el, this.previewFrames[1].el, this.previewNote
    ]);
  };

  // A frame of its own for each snippet: loading another page into the same frame would
  // add to the history, and Back would step through the previews.
  Wizard.prototype.newPreviewFrame = function (hidden) {
    var self = this;
    var frame = {
      el: el('iframe', {
        class: 'cap-preview-frame', sandbox: 'allow-scripts', src: base + 'preview.html',
        title: 'Live preview of ' + this.caption, 'data-control': 'preview', hidden: hidden
      }),
      channel: new MessageChannel(), channelGiven: false, ready: false, used: false, snippet: null
    };
    frame.channel.port1.onmessage = function (e) { self.fromFrame(frame, e.data); };
    return frame;
  };

  Wizard.prototype.fromFrame = function (frame, data) {
    if (!this.previewFrames || this.previewFrames.indexOf(frame) < 0 || !data) return;
    if (data.type === 'ready' && !frame.used) {
      frame.ready = true;
      this.sendPreview();
    } else if (data.type === 'shown' && frame.used) {
      this.showFrame(frame);
    } else if (data.type === 'did' && frame === this.lastSent) {
      var page = window.CaprelloPreviewPage;
      var note = page ? page.noteOf(data, frame.snippet) : '';
      if (note) this.previewNote.textContent = note;
    }
  };

  Wizard.prototype.redrawPreview = function () {
    if (this.hostPreview && this.outcome) {
      var snippet = this.outcome.snippet !== undefined ? joinLines(this.outcome.snippet, this.separator.text) : null;
      this.host.preview(snippet, { word: this.word, message: this.outcome.message, navigating: !!(wordInfo(this.word) || {}).navigating });
      return;
    }
    if (!this.previewFrames || !this.outcome) return;
    var text = this.outcome.snippet !== undefined ? this.outcome.snippet : null;
    this.pending = { text: text, message: this.outcome.message };
    // What the snippet would do is told once the frame has run it; Browser Redirect does
    // nothing in a browser of today, and says so.
    this.previewNote.textContent = this.word === 'BROWSERREDIRECT' && text !== null ? REDIRECT_NOTE : '';
    this.redrawStarted = performance.now();
    this.sendPreview();
  };

  // The waiting snippet to the frame not shown, once it is loaded; a frame takes one only.
  Wizard.prototype.sendPreview = function () {
    var next = this.previewFrames[1 - this.shown];
    if (!this.pending || !next.ready || next.used) return;
    next.ready = false;
    next.used = true;
    next.snippet = this.pending.text || '';
    this.lastSent = next;
    next.channel.port1.postMessage({
      type: 'show', word: this.word, snippet: this.pending.text, message: this.pending.message,
      navigating: !!(wordInfo(this.word) || {}).navigating
    });
    this.pending = null;
  };

  // A frame that has drawn its snippet takes the place of the other, which loads afresh.
  Wizard.prototype.showFrame = function (frame) {
    var index = this.previewFrames.indexOf(frame);
    if (index === this.shown) return;
    var old = this.previewFrames[this.shown];
    var hadFocus = document.activeElement === old.el;
    frame.el.hidden = false;
    old.el.hidden = true;
    this.shown = index;
    this.previewFrame = frame.el;
    if (hadFocus) frame.el.focus();
    this.lastRedraw = performance.now() - this.redrawStarted;
    old.channel.port1.close();
    var fresh = this.newPreviewFrame(true);
    old.el.parentNode.replaceChild(fresh.el, old.el);
    this.previewFrames[this.previewFrames.indexOf(old)] = fresh;
    // A snippet that came while both frames were busy.
    this.sendPreview();
  };

  // --- Reading a snippet back -----------------------------------------------------------
  function readBackBox(prefix) {
    var id = prefix + 'paste';
    var area = el('textarea', { id: id, rows: 3, class: 'cap-paste', 'data-control': 'paste', spellcheck: 'false' });
    var message = el('p', { class: 'cap-alert', role: 'alert', 'data-control': 'pasteMessage' });
    var open = el('button', { type: 'button', 'data-action': 'read', text: 'Open in its wizard' });
    // The text as pasted: a text box's value holds every line break as LF.
    var read = function (pasted) {
      var text = typeof pasted === 'string' && pasted ? pasted : area.value;
      var found = readSnippet(text);
      if (!found) { message.textContent = 'This text holds no Caprello snippet.'; return; }
      if (found.skipped) { message.textContent = 'The snippet was edited by hand and cannot be read back: ' + found.skipped; return; }
      message.textContent = '';
      // The line separators the snippet was pasted with; a second snippet is named.
      var made = text.slice(found.start, found.end);
      var sep = made.indexOf('\r\n') >= 0 ? 'crlf' : made.indexOf('\r') >= 0 ? 'cr' : 'lf';
      pasteNotice = readSnippet(text.slice(found.end)) ? MORE_SNIPPETS : '';
      var query = argsToQuery(found.args);
      if (sep !== 'lf') query += (query ? '&' : '') + 'sep=' + sep;
      var hash = '#' + found.word + (query ? '?' + query : '');
      if (hash.length <= LONGEST_ADDRESS) {
        location.hash = hash;
        return;
      }
      history.pushState({ word: found.word, query: query }, '', '#' + found.word);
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
  }

  function readSnippet(text) {
    var found = needCore().readFirstSnippet(String(text));
    return found || null;
  }

  // --- The pages ------------------------------------------------------------------------
  var current = null;
  var pasteNotice = '';   // said on the wizard a pasted text opens

  function homePage(root, message) {
    document.title = 'Caprello';
    var main = el('section', { class: 'cap-home' }, [
      el('h1', { text: 'Caprello' }),
      el('p', { text: 'Small JavaScript effects for your web page: pick one, set it up, see it live and copy its snippet into your page.' })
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
    main.appendChild(readBackBox('home-'));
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

  function parseHash() {
    var written = location.hash.slice(1).split('?')[0] || '';
    var word = decodePart(written);
    var query = location.hash.indexOf('?') >= 0 ? location.hash.slice(location.hash.indexOf('?') + 1) : '';
    return { word: word === null ? null : word.toUpperCase(), written: written, query: query };
  }

  function route() {
    var root = document.getElementById('app');
    if (!root) return;
    var where = parseHash();
    // Settings too long for the address, kept in this history entry.
    var kept = history.state;
    var fromKept = !where.query && !!kept && kept.word === where.word && typeof kept.query === 'string';
    if (fromKept) where.query = kept.query;
    if (current && current.lastHash === location.hash) return;
    if (current) { current.close(); current = null; }
    if (where.word === 'ABOUT') return aboutPage(root);
    if (where.word === null) return homePage(root, 'The address names no wizard: ' + where.written);
    if (!wordInfo(where.word)) return homePage(root);
    var sep = new URLSearchParams(where.query).get('sep');
    var settings = queryToArgs(where.query);
    current = new Wizard(root, where.word, {
      args: settings.args,
      wrong: settings.wrong,
      notice: pasteNotice,
      lineSeparator: sep || 'lf',
      route: function (wizard) {
        var query = argsToQuery(wizard.args());
        if (wizard.separator.key !== 'lf') query += (query ? '&' : '') + 'sep=' + wizard.separator.key;
        var hash = '#' + wizard.word + (query ? '?' + query : '');
        var fits = hash.length <= LONGEST_ADDRESS;
        if (!fits) history.replaceState({ word: wizard.word, query: query }, '', '#' + wizard.word);
        else if (hash !== location.hash || history.state) history.replaceState(null, '', hash);
        if (wizard.linkEl) wizard.linkEl.textContent = fits ? '' : TOO_LONG_FOR_A_LINK;
        wizard.lastHash = location.hash;
      }
    });
    pasteNotice = '';
    document.title = wordInfo(where.word).caption + ' \u2014 Caprello';
    current.open();
    if (fromKept && current.linkEl) current.linkEl.textContent = TOO_LONG_FOR_A_LINK;
    if (!performance.getEntriesByName('caprello-wizard-usable').length) performance.mark('caprello-wizard-usable');
    // A new view: the keyboard starts at its heading, as a screen reader's reading does.
    var heading = root.querySelector('h1');
    if (heading) { heading.tabIndex = -1; heading.focus(); }
  }

  function start() {
    if (!document.getElementById('app')) return;
    var go = function () {
      try { route(); } catch (e) { showFailure(e); }
    };
    window.addEventListener('hashchange', go);
    if (core) go();
    else ready.then(go, showFailure);
  }

  function showFailure(e) {
    var root = document.getElementById('app');
    root.textContent = '';
    root.appendChild(el('p', { role: 'alert', text: 'Caprello could not start in this browser: ' + (e && e.message || e) }));
  }

  // --- The embedding API ----------------------------------------------------------------
  window.CaprelloWeb = {
    ready: ready,
    // Draws the wizard of a command word into root; resolves to the open wizard.
    openWizard: function (root, word, options) {
      return ready.then(function () {
        var w = new Wizard(root, String(word).toUpperCase(), options || {});
        w.open();
        return {
          word: w.word,
          snippetId: w.snippetId,
          close: function () { w.close(); },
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
    // A fresh snippet id from the clock, as the desktop draws one for each snippet.
    drawSnippetId: function () { return needCore().drawSnippetId(); },
    lastModified: function (options) {
      var w = new (needCore().Wizard)('LASTMODIFIED');
      try {
        return joinLines(w.generate('', false).snippet, separatorOf((options && options.lineSeparator) || 'lf').text);
      } finally { w.delete(); }
    },
    // For tests and tools: the caprello-snippet arguments of an open page's wizard.
    _current: function () { return current; }
  };

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
  else start();
})();
