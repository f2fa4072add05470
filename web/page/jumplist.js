// Caprello on the web, a form's list of rows (the Jump List's entries): the list, its New,
// Edit, Delete, Up and Down buttons and the box of the add form, which is drawn from its own
// description and model (JUMPLISTADD). The rows live in the form model only.
(function (parts) {
  'use strict';

  var el = parts.el;
  var Wizard = parts.Wizard;
  var NO_TYPE = 2;           // the hyperlink type "(none)": the box holds the whole address

  // The Jump List's entries: a list box, its New, Delete, Up and Down buttons, and the add form.
  Wizard.prototype.rowsList = function (node) {
    var self = this;
    var id = this.id(node.name);
    this.rowsView = new parts.ListBox({
      id: id, label: node.label, control: node.name,
      onChoose: function () { self.showRowDetail(); }
    });
    this.rowsEl = this.rowsView.el;
    // The chosen entry in full, its name and its URL each on a line of their own.
    this.rowDetail = el('p', { class: 'cap-row-detail', id: id + '-detail', 'data-control': 'rowDetail', 'aria-live': 'polite' });
    this.rowsEl.setAttribute('aria-describedby', this.rowDetail.id);
    return el('div', { class: 'cap-rows-box' }, [this.rowsEl, this.rowDetail]);
  };

  Wizard.prototype.listButton = function (node) {
    var self = this;
    var chosen = function () { return self.rowsView.selected; };
    var actions = {
      btnNew: function () { self.showAdder(); },
      btnDelete: function () { var at = chosen(); self.core.deleteRow(at); self.afterRows(at); },
      btnUp: function () { self.afterRows(self.core.moveUp(chosen())); },
      btnDown: function () { self.afterRows(self.core.moveDown(chosen())); }
    };
    if (!actions[node.name]) return null;
    var b = this.button(node.text, node.name, function () { self.withModel(actions[node.name]); });
    b.id = this.id(node.name);
    if (node.name !== 'btnNew') return b;
    // Edit: the chosen entry in the same box, filled; its Add puts it back in its place.
    var edit = this.button('Edit', 'btnEdit', function () {
      self.withModel(function () {
        var row = chosen();
        if (row >= 0 && row < self.rows().length) self.showAdder(row);
      });
    });
    edit.id = this.id('btnEdit');
    var both = document.createDocumentFragment();
    both.appendChild(b);
    both.appendChild(edit);
    return both;
  };

  // After a change of the list: the list drawn again and the entry at selected chosen (a
  // place past the end, or 'last', chooses the last entry; -1 leaves the list's own choice).
  Wizard.prototype.afterRows = function (selected) {
    // An entry being edited is known by its place: a list changed under it closes its box.
    if (this.adderEl && this.adderEl.row >= 0) this.adderEl.finish(false);
    this.rowsChanged();
    this.controls = this.core.controls();
    this.refresh();
    var count = this.rows().length;
    if (selected === 'last' || selected >= count) selected = count - 1;
    if (selected >= 0) this.rowsView.select(selected);
    this.showRowDetail();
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
      var entry = this.rows()[row];
      this.adder.set('cmbProtocol', '#' + NO_TYPE);
      this.adder.set('txtURL', entry.url);
      this.adder.set('txtName', entry.name);
      add.controls = this.adder.controls();
    }
    var box = el('fieldset', { class: 'cap-adder' }, [el('legend', { text: row >= 0 ? 'Edit entry' : 'New entry' }),
      add.layout(parts.forms.forms.JUMPLISTADD.layout), alert]);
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
        if (result.message) { parts.showMessage(add, result.message, result.control === 'lstMain' ? '' : result.control); return; }
        parts.showMessage(add, '');
        add.controls = self.adder.controls();
        self.refreshControls(add);
        if (row >= 0) { finish(false); self.afterRows(row); self.rowsEl.focus(); return; }
        self.afterRows('last');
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

  // The list as the model holds it, drawn again only after a change of the list; the chosen
  // entry kept where it still exists.
  Wizard.prototype.refreshRows = function () {
    if (this.rowsDrawn === this.rowsVersion) return;
    this.rowsDrawn = this.rowsVersion;
    var rows = this.rows();
    this.rowsView.setRows(rows.length, function (i) { return rowLine(rows[i]); });
    this.showRowDetail();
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
    var row = this.rows()[this.rowsView.selected];
    this.rowDetail.textContent = row ? 'Name: ' + row.name + '\nURL: ' + row.url : '';
  };

})(window.CaprelloWebParts = window.CaprelloWebParts || {});
