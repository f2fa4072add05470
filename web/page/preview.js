// Caprello on the web, the live preview: two sandboxed frames of preview.html taking turns,
// each handed one snippet on a channel of its own, and the note under them; or, for a host
// with a preview of its own (an editor), each snippet handed to the host.
(function (parts) {
  'use strict';

  var el = parts.el;
  var joinLines = parts.joinLines;
  var Wizard = parts.Wizard;
  // A longer list is previewed by its first entries: laying out tens of thousands of them took
  // the page's memory and, in the page's own process, stopped typing while it drew.
  var PREVIEW_ROWS = 1000;
  var REDIRECT_NOTE = 'No browser of today is redirected: the snippet sends on only Netscape 2 to 4 and ' +
    'Internet Explorer 3 to 5, which it knows by name and version.';

  // A frame runs one snippet once: it is loaded afresh for each. Two frames take turns, so
  // that a redraw goes to one already loaded while the other shows the last snippet. Each
  // frame is spoken to on a channel of its own, handed to it once, before it has a snippet:
  // what the snippet posts to this window is never heard, and a frame that had a snippet is
  // sent no other. The note under the preview is worded here.
  // Until the first snippet is shown, an empty box stands in the place of the frame shown: a
  // frame's page loads on the main thread, which then also starts the module.
  Wizard.prototype.drawPreview = function () {
    var self = this;
    this.previewFrames = [this.previewPlaceholder(), this.previewPlaceholder()];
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

  // The frame that takes the next snippet, loaded in the place of its empty box.
  Wizard.prototype.loadPreviewFrame = function () {
    var next = this.previewFrames && this.previewFrames[1 - this.shown];
    if (!next || next.el.tagName === 'IFRAME') return;
    var fresh = this.newPreviewFrame(true);
    next.el.parentNode.replaceChild(fresh.el, next.el);
    this.previewFrames[1 - this.shown] = fresh;
  };

  Wizard.prototype.previewPlaceholder = function () {
    return { el: el('div', { class: 'cap-preview-frame' }), channel: new MessageChannel(),
      channelGiven: true, ready: false, used: true, snippet: null };
  };

  // A frame of its own for each snippet: loading another page into the same frame would
  // add to the history, and Back would step through the previews.
  Wizard.prototype.newPreviewFrame = function (hidden) {
    var self = this;
    var frame = {
      el: el('iframe', {
        class: 'cap-preview-frame', sandbox: 'allow-scripts', src: parts.base + 'preview.html',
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
      if (!performance.getEntriesByName('caprello-first-preview').length) performance.mark('caprello-first-preview');
      this.showFrame(frame);
    } else if (data.type === 'did' && frame === this.lastSent) {
      var page = window.CaprelloPreviewPage;
      var note = page ? page.noteOf(data, frame.snippet) : '';
      if (note) this.previewNote.textContent = this.previewLead ? this.previewLead + ' ' + note : note;
    }
  };

  Wizard.prototype.redrawPreview = function () {
    if (this.hostPreview && this.outcome) {
      var snippet = this.outcome.snippet !== undefined ? joinLines(this.outcome.snippet, this.separator.text) : null;
      this.host.preview(snippet, { word: this.word, message: this.outcome.message, navigating: !!(parts.wordInfo(this.word) || {}).navigating,
        output: this.output.key });
      return;
    }
    if (!this.previewFrames || !this.outcome) return;
    this.loadPreviewFrame();
    var text = this.outcome.snippet !== undefined ? this.outcome.snippet : null;
    this.previewLead = '';
    var count = this.rowsView ? this.rows().length : 0;
    if (text !== null && count > PREVIEW_ROWS) {
      var head = this.core.generatePreview(this.snippetId, PREVIEW_ROWS);
      if (head.snippet !== undefined) {
        text = head.snippet;
        this.previewLead = 'The preview shows the first ' + PREVIEW_ROWS.toLocaleString('en') + ' of the list\'s ' +
          count.toLocaleString('en') + ' entries; Copy and Download take them all.';
      }
    }
    this.pending = { text: text, message: this.outcome.message, shared: this.output.key === 'modern-shared' };
    // What the snippet would do is told once the frame has run it; Browser Redirect does
    // nothing in a browser of today, and says so.
    this.previewNote.textContent = this.word === 'BROWSERREDIRECT' && text !== null ? REDIRECT_NOTE : this.previewLead;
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
      navigating: !!(parts.wordInfo(this.word) || {}).navigating,
      // The page of a snippet in the shared-script form loads the shared script: the frame runs
      // no script file, it gets the script's text.
      sharedScript: this.pending.shared ? parts.sharedScript : null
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

})(window.CaprelloWebParts = window.CaprelloWebParts || {});
