// Caprello on the web, a list box that draws only the rows in sight: one element per row
// shown (and a few either side), however long the list, as the desktop's Browse Web list does.
// It is a listbox to screen readers (each row an option with its place in the whole list,
// the chosen one its active descendant) and to the keyboard (the arrow keys, Page Up and
// Page Down, Home and End choose; a click chooses too). The list keeps its choice by place.
(function (parts) {
  'use strict';

  var el = parts.el;
  var OVERSCAN = 4;          // rows drawn beyond each edge of the view
  var FALLBACK_HEIGHT = 24;  // px, a row's height until one has been drawn

  // options: {id, label, control, onChoose(index)}. The rows come from setRows.
  function ListBox(options) {
    var self = this;
    this.onChoose = options.onChoose || function () {};
    this.count = 0;
    this.textOf = function () { return ''; };
    this.selected = -1;
    this.rowHeight = 0;
    this.drawn = {};         // index -> its element
    this.el = el('div', {
      id: options.id, class: 'cap-rows', role: 'listbox', tabindex: 0,
      'aria-label': options.label, 'data-control': options.control
    });
    this.el.addEventListener('scroll', function () { self.draw(); });
    this.el.addEventListener('keydown', function (e) { self.key(e); });
    this.el.addEventListener('mousedown', function (e) {
      var row = e.target.closest ? e.target.closest('[role=option]') : null;
      if (row && self.el.contains(row)) self.choose(Number(row.getAttribute('data-row')));
    });
    // Drawn once it is in sight: a list drawn while hidden knows no row height.
    if (typeof ResizeObserver === 'function') new ResizeObserver(function () { self.draw(); }).observe(this.el);
  }
  parts.ListBox = ListBox;

  // The whole list: count rows, the text of each given by textOf(index) when it is drawn;
  // the choice kept where it is still a row.
  ListBox.prototype.setRows = function (count, textOf) {
    this.count = count;
    this.textOf = textOf;
    if (this.selected >= count) this.selected = -1;
    for (var i in this.drawn) this.drawn[i].remove();
    this.drawn = {};
    this.draw();
  };

  ListBox.prototype.height = function () {
    return this.rowHeight || FALLBACK_HEIGHT;
  };

  // The rows in sight and a few more; the others are taken away.
  ListBox.prototype.draw = function () {
    var list = this.el;
    list.style.setProperty('--cap-rows-height', (this.count * this.height()) + 'px');
    var h = this.height();
    var view = list.clientHeight || 6 * h;
    var first = Math.max(0, Math.floor(list.scrollTop / h) - OVERSCAN);
    var last = Math.min(this.count - 1, Math.ceil((list.scrollTop + view) / h) + OVERSCAN);
    if (this.selected >= 0 && (this.selected < first || this.selected > last)) {
      // The active descendant is always drawn, wherever the view is.
      this.drawRow(this.selected);
    }
    for (var key in this.drawn) {
      var at = Number(key);
      if ((at < first || at > last) && at !== this.selected) { this.drawn[key].remove(); delete this.drawn[key]; }
    }
    for (var i = first; i <= last; ++i) this.drawRow(i);
    if (!this.rowHeight) {
      for (var k in this.drawn) {
        var measured = this.drawn[k].offsetHeight;
        if (measured) { this.rowHeight = measured; this.draw(); }
        break;
      }
    }
    if (this.selected >= 0) list.setAttribute('aria-activedescendant', this.rowId(this.selected));
    else list.removeAttribute('aria-activedescendant');
  };

  ListBox.prototype.rowId = function (index) { return this.el.id + '-row-' + index; };

  ListBox.prototype.drawRow = function (index) {
    var row = this.drawn[index];
    if (!row) {
      row = el('div', {
        id: this.rowId(index), class: 'cap-rows-row', role: 'option', 'data-row': index,
        'aria-setsize': this.count, 'aria-posinset': index + 1, text: this.textOf(index)
      });
      this.drawn[index] = row;
      this.el.appendChild(row);
    }
    row.style.top = (index * this.height()) + 'px';
    row.setAttribute('aria-selected', index === this.selected ? 'true' : 'false');
  };

  // Chooses a row (or none, with -1), brings it into sight and tells onChoose.
  ListBox.prototype.choose = function (index) {
    this.select(index);
    this.onChoose(this.selected);
  };

  // The same without telling: the list's own choice kept after a change of its rows.
  ListBox.prototype.select = function (index) {
    var old = this.drawn[this.selected];
    if (old) old.setAttribute('aria-selected', 'false');
    this.selected = index >= 0 && index < this.count ? index : -1;
    if (this.selected >= 0) {
      var h = this.height();
      var top = this.selected * h;
      var list = this.el;
      var view = list.clientHeight || 6 * h;
      if (top < list.scrollTop) list.scrollTop = top;
      else if (top + h > list.scrollTop + view) list.scrollTop = top + h - view;
    }
    this.draw();
  };

  ListBox.prototype.key = function (e) {
    if (e.altKey || e.ctrlKey || e.metaKey || !this.count) return;
    var page = Math.max(1, Math.floor((this.el.clientHeight || 6 * this.height()) / this.height()) - 1);
    var at = this.selected;
    var to;
    switch (e.key) {
      case 'ArrowDown': to = at < 0 ? 0 : at + 1; break;
      case 'ArrowUp': to = at < 0 ? 0 : at - 1; break;
      case 'PageDown': to = (at < 0 ? 0 : at) + page; break;
      case 'PageUp': to = (at < 0 ? 0 : at) - page; break;
      case 'Home': to = 0; break;
      case 'End': to = this.count - 1; break;
      default: return;
    }
    e.preventDefault();
    this.choose(Math.max(0, Math.min(this.count - 1, to)));
  };
})(window.CaprelloWebParts = window.CaprelloWebParts || {});
