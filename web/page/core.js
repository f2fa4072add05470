// Caprello on the web, the module: CaprelloCore (caprello-core.js) started once, and what
// the page asks of it beyond a form model (the snippet reader, fresh snippet ids).
(function (parts) {
  'use strict';

  // Compiled synchronously when the engine allows it, so that the API answers at once.
  var core = null;
  var coreError = null;
  parts.ready = new Promise(function (resolve, reject) {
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
  parts.ready.catch(function () {});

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
