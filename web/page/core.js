// Caprello on the web, the module: CaprelloCore (caprello-core.js) started once, and what
// the page asks of it beyond a form model (the snippet reader, fresh snippet ids). A page that
// loaded the module's script before this one (an editor's web view) has it started at once;
// index.html loads it after its first view is drawn (loadCore), so that a form is on the
// screen, and takes typing, while the module loads.
(function (parts) {
  'use strict';

  var core = null;
  var coreError = null;
  var resolveReady, rejectReady;
  var started = false;
  parts.ready = new Promise(function (resolve, reject) { resolveReady = resolve; rejectReady = reject; });
  parts.ready.catch(function () {});

  function fail(e) {
    coreError = e;
    rejectReady(e);
  }

  function startCore() {
    if (started) return;
    started = true;
    if (typeof CaprelloCore !== 'function') { fail(new Error('caprello-core.js is not loaded')); return; }
    var module = {};
    var made;
    try { made = CaprelloCore(module); } catch (e) { fail(e); return; }
    if (module.Wizard) { core = module; resolveReady(module); return; }
    Promise.resolve(made && made.ready ? made.ready : made).then(function (m) {
      core = m && m.Wizard ? m : module;
      resolveReady(core);
    }, fail);
  }

  // Starts the module, loading its script from this script's folder first where the page has
  // not; parts.ready settles once it is ready.
  var loading = false;
  parts.loadCore = function () {
    if (started || loading) return;
    if (typeof CaprelloCore === 'function') { startCore(); return; }
    loading = true;
    var script = document.createElement('script');
    script.src = parts.base + 'caprello-core.js';
    script.onload = startCore;
    script.onerror = function () { started = true; fail(new Error('caprello-core.js could not be loaded')); };
    document.head.appendChild(script);
  };
  if (typeof CaprelloCore === 'function') startCore();

  // The module once it is ready, or null.
  parts.loadedCore = function () { return core; };

  parts.needCore = function () {
    if (core) return core;
    throw coreError || new Error('The Caprello module is still loading: wait for CaprelloWeb.ready');
  };

  // The first snippet of a text (as the module's reader gives it), or null.
  parts.readSnippet = function (text) {
    var found = parts.needCore().readFirstSnippet(String(text));
    return found || null;
  };
})(window.CaprelloWebParts = window.CaprelloWebParts || {});
