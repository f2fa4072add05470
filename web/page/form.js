// Caprello on the web, drawing a form: the wizard's view made from its description in
// CaprelloForms (the .ui dialog's layout tree), with the page's own buttons, alert, snippet
// box and line separators around it. Each input hands its changes to Wizard.prototype.set.
(function (parts) {
  'use strict';

  var el = parts.el;
  var Wizard = parts.Wizard;

  Wizard.prototype.draw = function () {
    var self = this;
    var title = this.caption;
    var heading = el('h1', { id: this.id('title'), text: title });
    var formEl = el('form', { class: 'cap-form', 'aria-labelledby': this.id('title'), novalidate: true });
    formEl.addEventListener('submit', function (e) { e.preventDefault(); });
    if (this.form) formEl.appendChild(this.layout(this.form.layout));
    if (this.options.outputChoice !== false) formEl.appendChild(this.outputChoice());
    var modern = this.modernSettings();
    if (modern) formEl.appendChild(modern);

    this.alertEl = el('p', { class: 'cap-alert', role: 'alert', id: this.id('alert') });
    var actions = el('div', { class: 'cap-actions' });
    if (this.host) {
      actions.appendChild(this.button('OK', 'ok', function () { self.withModel(function () { self.ok(); }); }));
      actions.appendChild(this.button('Cancel', 'cancel', function () { self.host.cancel(); }));
    } else {
      actions.appendChild(this.button('Copy', 'copy', function () { self.withModel(function () { self.copy(); }); }));
      actions.appendChild(this.button('Download', 'download', function () { self.withModel(function () { self.download(); }); }));
      this.sharedButton = this.button('Download the shared script', 'downloadShared', function () { self.downloadSharedScript(); });
      actions.appendChild(this.sharedButton);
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
      parts.SEPARATORS.forEach(function (s) {
        var option = el('option', { value: s.key, text: s.caption });
        if (s === self.separator) option.selected = true;
        sep.appendChild(option);
      });
      sep.addEventListener('change', function () {
        self.separator = parts.separatorOf(sep.value);
        self.update(false);
      });
      this.outputEl = el('textarea', { id: this.id('output'), class: 'cap-output', readonly: true, rows: 8, spellcheck: 'false', 'data-control': 'output' });
      formEl.appendChild(el('div', { class: 'cap-output-box' }, [
        el('div', { class: 'cap-row' }, [el('label', { for: this.id('separator'), text: 'Line separators' }), sep]),
        el('label', { for: this.id('output'), text: 'Snippet' }),
        this.outputEl,
        this.outputNote = el('p', { class: 'cap-output-note', id: this.id('output-note'), 'data-control': 'outputNote' })
      ]));
      this.outputEl.setAttribute('aria-describedby', this.outputNote.id);
    }

    var body = el('div', { class: 'cap-body' }, [formEl]);
    // A host with a preview of its own is handed the snippet instead of a frame.
    if (this.host && this.host.preview) this.hostPreview = true;
    else if (this.word !== 'LASTMODIFIED' || !this.host) body.appendChild(this.drawPreview());
    // A way back to the list of effects besides the browser's Back.
    var back = this.host ? null : el('nav', { class: 'cap-back', 'aria-label': 'Caprello' }, [el('a', { href: '#', 'data-action': 'home', text: 'All effects' })]);
    // A form drawn before its model is attached is busy until then (it takes typing already).
    var section = this.sectionEl = el('section', { class: 'cap-wizard', 'data-word': this.word, 'aria-busy': this.early ? 'true' : null }, [back, heading, body]);
    if (!this.host) section.appendChild(parts.readBackBox(this.prefix));
    this.root.textContent = '';
    this.root.appendChild(section);
    if (this.startMessage) this.startEl.textContent = this.startMessage;
    this.refreshOutput();
  };

  // The choice of the snippet's form: the classic one, the modern one with its script inline,
  // or the modern one without script, for a page that loads the shared script.
  Wizard.prototype.outputChoice = function () {
    var self = this;
    var set = el('fieldset', { class: 'cap-group cap-output-form', id: this.id('outputForm') }, [el('legend', { text: 'Form of the snippet' })]);
    var box = el('div', { class: 'cap-vbox' });
    this.outputInputs = parts.OUTPUTS.map(function (o) {
      var id = self.id('output-' + o.key);
      var input = el('input', { id: id, type: 'radio', name: self.prefix + 'outputForm', value: o.key, 'data-control': 'outputForm' });
      input.addEventListener('change', function () { if (input.checked) self.setOutput(o.key); });
      box.appendChild(el('span', { class: 'cap-choice' }, [input, el('label', { for: id, text: o.caption })]));
      return input;
    });
    set.appendChild(box);
    return set;
  };

  // What the modern form needs that the dialog lacks (an image's alternative text, the page's
  // background for a contrast check): the model's controls that the form's layout has no
  // widget for, drawn in a group of their own that shows with the modern form only.
  // The model's label of the control, else its name in words.
  function captionOf(control) {
    if (control.caption) return control.caption;
    var words = control.name.replace(/^[a-z]+(?=[A-Z])/, '').replace(/([a-z0-9])([A-Z])/g, '$1 $2').toLowerCase();
    return words.charAt(0).toUpperCase() + words.slice(1);
  }
  var WIDGET_OF = { text: 'edit', combo: 'combo', list: 'combo', check: 'check', option: 'radio', slider: 'slider', colour: 'colour', checklist: 'checklist' };

  function drawnNames(node, names) {
    if (!node || typeof node !== 'object') return names;
    if (Array.isArray(node)) { node.forEach(function (n) { drawnNames(n, names); }); return names; }
    if (typeof node.name === 'string') names[node.name] = true;
    for (var key in node) if (node[key] && typeof node[key] === 'object') drawnNames(node[key], names);
    return names;
  }

  Wizard.prototype.modernSettings = function () {
    var self = this;
    if (!this.form) return null;
    var drawn = drawnNames(this.form.layout, {});
    var extra = this.controls.filter(function (c) { return !drawn[c.name] && WIDGET_OF[c.kind]; });
    if (!extra.length) return null;
    this.modernNames = extra.map(function (c) { return c.name; });
    var grid = el('div', { class: 'cap-grid cap-modern-grid' });
    extra.forEach(function (c, row) {
      var caption = captionOf(c);
      var node = { t: WIDGET_OF[c.kind], name: c.name, text: caption, editable: c.kind === 'combo', multiline: !!c.multiline };
      var label = null;
      if (node.t !== 'check' && node.t !== 'radio') {
        label = self.layout({ t: 'label', 'for': c.name, text: caption, name: 'label-' + c.name });
        label.style.gridRow = String(row + 1);
        label.style.gridColumn = '1';
        grid.appendChild(label);
      }
      var cell = self.control(node);
      if (!cell) return;
      cell.style.gridRow = String(row + 1);
      cell.style.gridColumn = label ? '2' : '1 / span 2';
      grid.appendChild(cell);
    });
    grid.style.gridTemplateColumns = 'auto 1fr';
    return this.modernEl = el('fieldset', { class: 'cap-group cap-modern', id: this.id('modern') },
      [el('legend', { text: 'For the modern form' }), grid]);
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
          a = el('a', { href: parts.base + 'help/' + this.helpTopic + '.htm', target: '_blank', rel: 'noopener', 'data-action': 'help', text: node.text });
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

  // A form drawn before its model was attached, made to fit the model as it now stands: what
  // the drawing took from the model's first state and the model may have changed since (the
  // suggestions of a box, a slider's range, a box's longest text).
  Wizard.prototype.fitToModel = function () {
    var self = this;
    this.controls.forEach(function (c) {
      var input = self.elements[c.name];
      if (!input || Array.isArray(input)) return;
      if (c.maxLength > 0) input.maxLength = c.maxLength;
      if (input.type === 'range') { input.min = c.minimum; input.max = c.maximum; }
      var list = input.list;
      if (list && (list.options.length !== c.items.length || c.items.some(function (item, i) { return list.options[i].value !== item; }))) {
        list.textContent = '';
        c.items.forEach(function (item) { list.appendChild(el('option', { value: item })); });
      }
    });
  };
})(window.CaprelloWebParts = window.CaprelloWebParts || {});
