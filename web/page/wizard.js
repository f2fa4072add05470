// Caprello on the web, a wizard: one open form model of CaprelloCore and the page's view of
// it. Its life (open, close), its settings as caprello-snippet arguments, the model shown on
// the page after each change and each change handed to the model, the check's messages, and
// what its buttons do (OK, Copy, Download). Drawing the form, the Jump List's list and the
// live preview are parts of their own.
(function (parts) {
  'use strict';

  var el = parts.el;
  var joinLines = parts.joinLines;
  var PREVIEW_DELAY = 120;  // ms after the last change before the preview is redrawn
  var LONG_SNIPPET = 65536; // characters: a longer snippet is made once changes settle
  var wizardCount = 0;

  function Wizard(root, word, options) {
    this.root = root;
    this.word = word;
    this.options = options || {};
    this.host = this.options.host || null;
    this.prefix = 'cap' + (++wizardCount) + '-';
    this.elements = {};      // control name -> input element(s)
    this.cells = {};         // control name -> the element shown or hidden with it
    this.labels = {};        // control name -> its label element
    this.separator = parts.separatorOf(this.options.lineSeparator || 'lf');
    this.output = parts.outputOf(this.options.output || 'classic');
    this.previewTimer = 0;
    this.previewSent = '';
    this.rowData = null;      // the rows of the form's list, as last asked for
    this.rowArgData = null;
    this.rowsVersion = 0;     // counts the list's changes
  }
  parts.Wizard = Wizard;

  Wizard.prototype.id = function (name) { return this.prefix + name; };

  Wizard.prototype.model = function (name) {
    for (var i = 0; i < this.controls.length; ++i)
      if (this.controls[i].name === name) return this.controls[i];
    return null;
  };

  // Draws the wizard. With the module ready, the form model is made first and the form drawn
  // from it; before, the form is drawn at once from its description (the model's first state,
  // made at build time) and takes typing, and the model is attached once the module is ready.
  Wizard.prototype.open = function () {
    var info = parts.wordInfo(this.word);
    if (!info) throw new Error('No wizard for the command word ' + this.word);
    this.form = parts.forms.forms[this.word] || null;
    this.caption = info.caption;
    var m = parts.loadedCore();
    if (m) { this.attach(m); return; }
    this.early = [];            // [name, value] of each change made before the model is attached
    this.whenAttached = [];     // what a button pressed before then does once it is
    this.controls = (this.form && this.form.controls) || [];
    this.helpTopic = this.form && this.form.help;
    this.draw();
    this.refreshControls(this);
    var self = this;
    parts.ready.then(function (core) { if (!self.closed) self.attach(core); });
  };

  // The form model made, the settings of the address or the snippet applied, then what was
  // typed before (in its order), and the form shown as the model holds it.
  Wizard.prototype.attach = function (m) {
    var drawn = !!this.early;
    this.core = new m.Wizard(this.word);
    if (!this.core.valid()) throw new Error('No wizard for the command word ' + this.word);
    if (this.form) {
      this.adder = this.word === 'JUMPLIST' ? new m.Wizard('JUMPLISTADD') : null;
      var args = this.options.args || [];
      var snippetOutput = null;
      if (this.options.snippet) {
        var found = m.readFirstSnippet(String(this.options.snippet));
        if (found && found.word === this.word) { args = found.args; snippetOutput = found.output; }
      }
      // Each setting on its own: one the form refuses is named, the others still apply.
      var wrong = (this.options.notice ? [this.options.notice] : []).concat(this.options.wrong || [], this.core.apply(args));
      if (wrong.length) this.startMessage = wrong.join('\n');
      // The form: the one chosen before the model was attached, else a snippet being edited
      // keeps its own, else the one asked for, else that of --modern or --shared-script among
      // the arguments.
      if (!this.outputChosen) {
        if (snippetOutput) this.output = parts.outputOf(snippetOutput);
        else if (!this.options.output && this.core.output() !== 'classic') this.output = parts.outputOf(this.core.output());
      }
    }
    this.core.setOutput(this.output.core);
    // One id for as long as the wizard is open (the desktop draws one per OK); a snippet being
    // edited keeps its own.
    this.snippetId = this.options.snippetId || this.core.snippetId() || m.drawSnippetId();
    this.helpTopic = this.core.helpTopic();
    var typed = this.early || [];
    var self = this;
    var errors = typed.map(function (change) { return self.core.set(change[0], change[1]); }).filter(Boolean);
    this.early = null;
    this.controls = this.core.controls();
    if (drawn) {
      this.fitToModel();
      this.sectionEl.removeAttribute('aria-busy');
      if (this.startMessage) this.startEl.textContent = this.startMessage;
    } else {
      this.draw();
    }
    this.refresh();
    if (errors.length) this.showAlert(errors[errors.length - 1]);
    // The address changes with the author's changes only: opening leaves it as it came.
    this.opening = !typed.length;
    this.update(true);
    this.opening = false;
    if (!performance.getEntriesByName('caprello-first-snippet').length) performance.mark('caprello-first-snippet');
    var waiting = this.whenAttached || [];
    this.whenAttached = null;
    waiting.forEach(function (action) { action(); });
  };

  // Runs action now, or once the model is attached.
  Wizard.prototype.withModel = function (action) {
    if (this.core) action();
    else if (this.whenAttached) this.whenAttached.push(action);
  };

  Wizard.prototype.close = function () {
    this.closed = true;
    clearTimeout(this.previewTimer);
    window.removeEventListener('message', this.onMessage);
    if (this.previewFrames) this.previewFrames.forEach(function (f) { f.channel.port1.close(); });
    this.previewFrames = null;
    if (this.core) this.core.delete();
    if (this.adder) this.adder.delete();
    this.core = this.adder = null;
    this.root.textContent = '';
  };

  // The rows of the form's list as the model holds them (none for most forms), asked for
  // again only after a change of the list.
  Wizard.prototype.rows = function () {
    if (!this.rowData) this.rowData = this.core.rows();
    return this.rowData;
  };

  // Says that the list changed in the model (a row added, edited, deleted or moved).
  Wizard.prototype.rowsChanged = function () {
    this.rowData = null;
    this.rowArgData = null;
    ++this.rowsVersion;
  };

  // The settings as caprello-snippet arguments, in the form's order: the rows, then the
  // controls.
  Wizard.prototype.args = function () {
    return this.rowArgs().concat(this.controlArgs());
  };

  Wizard.prototype.rowArgs = function () {
    if (!this.rowArgData) {
      var rows = this.rows();
      var args = [];
      for (var r = 0; r < rows.length; ++r) args.push('--row', rows[r].name, rows[r].url);
      this.rowArgData = args;
    }
    return this.rowArgData;
  };

  // The characters of the rows' names and URLs, together.
  Wizard.prototype.rowChars = function () {
    var args = this.rowArgs();
    var count = 0;
    for (var i = 0; i < args.length; ++i) count += args[i].length;
    return count;
  };

  Wizard.prototype.controlArgs = function () {
    var args = [];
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

  // --- Model to page and back ----------------------------------------------------------
  Wizard.prototype.set = function (name, value) {
    // Before the model is attached the input keeps what was typed, and the model takes it then.
    if (this.early) { this.early.push([name, value]); return; }
    var error = this.core.set(name, value);
    this.controls = this.core.controls();
    this.refresh();
    if (error) this.showAlert(error);
    this.update(false);
  };

  Wizard.prototype.refresh = function () {
    this.refreshControls(this);
    this.refreshOutput();
    if (this.rowsEl) this.refreshRows();
  };

  // The form of the snippet chosen (a key of parts.OUTPUTS): the snippet made again in it,
  // and the host told.
  Wizard.prototype.setOutput = function (key) {
    var output = parts.outputOf(key);
    var changed = output !== this.output;
    this.output = output;
    if (this.early) this.outputChosen = true;
    else if (this.core) this.core.setOutput(output.core);
    this.refreshOutput();
    if (changed && typeof this.options.onOutputChange === 'function') this.options.onOutputChange(output.key);
    if (changed) this.update(false);
  };

  // The choice of the form as the wizard holds it, and what shows only with the modern form:
  // its own settings and the shared script's Download.
  Wizard.prototype.refreshOutput = function () {
    var self = this;
    if (this.outputInputs) this.outputInputs.forEach(function (input) { input.checked = input.value === self.output.key; });
    var modern = this.output.key !== 'classic';
    // The group of the modern form's settings, unless the form hides every one of them.
    if (this.modernEl) this.modernEl.hidden = !modern || !this.modernNames.some(function (name) { var c = self.model(name); return c && c.visible; });
    if (this.sharedButton) this.sharedButton.hidden = this.output.key !== 'modern-shared';
  };

  Wizard.prototype.refreshControls = function (view) {
    view.controls.forEach(function (c) {
      var input = view.elements[c.name];
      if (!input) return;
      switch (c.kind) {
        case 'text': case 'combo':
          if (input.value !== c.text) input.value = c.text;
          break;
        case 'list':
          if (input.options.length !== c.items.length || c.items.some(function (item, i) { return input.options[i].text !== item; })) {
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
  var showMessage = parts.showMessage = function (view, message, control) {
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
  };

  Wizard.prototype.showAlert = function (message, control) {
    showMessage(this, message, control);
  };

  // The snippet of the settings, or the refusal of a check.
  Wizard.prototype.generate = function () {
    return this.core.generate(this.snippetId, false);
  };

  // After a change: the address, the snippet box and (shortly after) the preview. A long
  // snippet (a long list's) takes a while to make: it is made again, with the preview, once
  // the changes settle, so that typing stays quick.
  Wizard.prototype.update = function (now) {
    var self = this;
    if (!this.core) return;
    if (!this.host && !this.opening && this.options.route) this.options.route(this);
    clearTimeout(this.previewTimer);
    if (now || !this.longSnippet) this.remake();
    if (now) this.redrawPreview();
    else this.previewTimer = setTimeout(function () {
      if (self.longSnippet) self.remake();
      self.redrawPreview();
    }, PREVIEW_DELAY);
  };

  // The snippet of the settings made again: the box, and the alert of a check taken away once
  // the settings pass.
  Wizard.prototype.remake = function () {
    var outcome = this.generate();
    this.outcome = outcome;
    // A refusal tells no length: the rows' text is part of any snippet of theirs.
    this.longSnippet = (outcome.snippet !== undefined ? outcome.snippet.length : this.rowChars()) > LONG_SNIPPET;
    this.showSnippet();
    if (outcome.snippet !== undefined && this.alertEl.textContent) this.showAlert('');
  };

  // The snippet in the box, with the chosen line separators. The box shows the head of a long
  // snippet (laying out megabytes of text would stop the page for a while), and says so.
  Wizard.prototype.showSnippet = function () {
    if (!this.outputEl) return;
    var snippet = this.outcome.snippet;
    var long = snippet !== undefined && snippet.length > LONG_SNIPPET;
    this.outputEl.value = snippet === undefined ? '' : joinLines(long ? snippet.slice(0, LONG_SNIPPET) : snippet, this.separator.text);
    this.outputNote.textContent = long ? 'The snippet is ' + snippet.length.toLocaleString('en') +
      ' characters long: the box shows its first ' + LONG_SNIPPET.toLocaleString('en') + '; Copy and Download take it whole.' : '';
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
      if (self.outputNote.textContent) {
        self.statusEl.textContent = 'The browser did not allow copying: download the snippet instead.';
        return false;
      }
      self.statusEl.textContent = 'The browser did not allow copying: select the snippet and copy it.';
      self.outputEl.select();
      return false;
    };
    this.statusEl.textContent = '';
    if (navigator.clipboard && navigator.clipboard.writeText)
      return navigator.clipboard.writeText(text).then(done, fallback);
    return Promise.resolve(fallback());
  };

  function save(text, type, name) {
    var blob = new Blob([text], { type: type });
    var url = URL.createObjectURL(blob);
    var a = el('a', { href: url, download: name });
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
  }

  Wizard.prototype.download = function () {
    var text = this.checked();
    if (text === null) return;
    save(text, 'text/html;charset=utf-8', this.word.toLowerCase() + '.htm');
    this.statusEl.textContent = 'Downloaded as ' + this.word.toLowerCase() + '.htm.';
    this.nextSnippetId();
  };

  // The shared script the page of a snippet in the shared-script form loads, as it is.
  Wizard.prototype.downloadSharedScript = function () {
    save(parts.sharedScript, 'text/javascript;charset=utf-8', 'caprello-effects.js');
    this.statusEl.textContent = 'Downloaded as caprello-effects.js: load it once in the page, ' +
      'as <script src="caprello-effects.js" defer></script>.';
  };

  // Each snippet made here has an id of its own, as the desktop draws one for each OK: once
  // one is copied or saved, the box shows the next. A fixed id, or that of a snippet being
  // edited, stays.
  Wizard.prototype.nextSnippetId = function () {
    if (this.options.snippetId || this.core.snippetId()) return;
    var used = this.snippetId;
    // Ids drawn within one tick of the clock are equal.
    for (var i = 0; i < 100000 && this.snippetId === used; ++i) this.snippetId = parts.needCore().drawSnippetId();
    var outcome = this.generate();
    this.outcome = outcome;
    if (outcome.snippet !== undefined) this.showSnippet();
  };
})(window.CaprelloWebParts = window.CaprelloWebParts || {});
