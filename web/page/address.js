// Caprello on the web, the state in the address: the fragment is WORD?name=value&..., the
// caprello-snippet arguments of the settings, then the page's own settings (sep, the line
// separators; form, the form of the snippet). A link carries no snippet id: each snippet made from it draws its own.
// Settings that make an address longer than LONGEST_ADDRESS stay in the history entry's state.
(function (parts) {
  'use strict';

  // The longest address the page writes: browsers refuse or drop much longer ones (Firefox
  // past 1 MiB, Chromium past 2 MiB), and a link that long is no link to share. Settings
  // that make a longer one stay in the page's own history entry, and the page says so.
  var LONGEST_ADDRESS = 65536;
  var TOO_LONG_FOR_A_LINK = parts.TOO_LONG_FOR_A_LINK = 'These settings are too long for a link: the address names only the wizard, ' +
    'and the settings stay with this page (a reload keeps them) but not with a link to it.';

  // The page's own settings in the address, each with its default (left out when it holds
  // that): the wizard's value of it and its name in the address.
  var PAGE_SETTINGS = [
    { key: 'sep', fallback: 'lf', of: function (wizard) { return wizard.separator.key; } },
    { key: 'form', fallback: 'classic', of: function (wizard) { return wizard.output.key; } }
  ];

  var argsToQuery = parts.argsToQuery = function (args) {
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
  };

  // One part of an address as it was written, or null when it is not one (a broken escape).
  var decodePart = parts.decodePart = function (text) {
    try { return decodeURIComponent(text.replace(/\+/g, ' ')); } catch (e) { return null; }
  };

  // The settings of a fragment's query: {args, wrong}, each pair read on its own; a pair that
  // cannot be read is left out and named in wrong.
  var queryToArgs = parts.queryToArgs = function (query) {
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
      else if (key !== '--snippet-id' && !PAGE_SETTINGS.some(function (s) { return s.key === key; })) args.push(key + '=' + value);
    });
    return { args: args, wrong: wrong };
  };


  // Where the address points: {word (upper case, null when it cannot be read), written, query,
  // page: {key: value} of the page's own settings, kept: whether the settings came from the
  // history entry}.
  parts.whereTo = function () {
    var written = location.hash.slice(1).split('?')[0] || '';
    var word = decodePart(written);
    var query = location.hash.indexOf('?') >= 0 ? location.hash.slice(location.hash.indexOf('?') + 1) : '';
    var where = { word: word === null ? null : word.toUpperCase(), written: written, query: query, kept: false };
    // Settings too long for the address, kept in this history entry.
    var kept = history.state;
    if (!where.query && !!kept && kept.word === where.word && typeof kept.query === 'string') {
      where.query = kept.query;
      where.kept = true;
    }
    var params = new URLSearchParams(where.query);
    where.page = {};
    PAGE_SETTINGS.forEach(function (s) { where.page[s.key] = params.get(s.key) || s.fallback; });
    return where;
  };

  // The query of a word's settings (caprello-snippet arguments) and the page's own settings.
  function queryOf(args, page) {
    var query = argsToQuery(args);
    PAGE_SETTINGS.forEach(function (s) {
      if (page[s.key] !== undefined && page[s.key] !== s.fallback) query += (query ? '&' : '') + s.key + '=' + page[s.key];
    });
    return query;
  }

  // The open wizard's settings written into the address, in place of the entry's own; the
  // wizard's link note says when they are too long for it.
  parts.writeAddress = function (wizard) {
    var page = {};
    PAGE_SETTINGS.forEach(function (s) { page[s.key] = s.of(wizard); });
    // The rows' part, long in a long list, is made again only when the list changed.
    if (wizard.rowsQueryVersion !== wizard.rowsVersion) {
      wizard.rowsQuery = argsToQuery(wizard.rowArgs());
      wizard.rowsQueryVersion = wizard.rowsVersion;
    }
    var rest = queryOf(wizard.controlArgs(), page);
    var query = wizard.rowsQuery && rest ? wizard.rowsQuery + '&' + rest : wizard.rowsQuery || rest;
    var hash = '#' + wizard.word + (query ? '?' + query : '');
    var fits = hash.length <= LONGEST_ADDRESS;
    if (!fits) history.replaceState({ word: wizard.word, query: query }, '', '#' + wizard.word);
    else if (hash !== location.hash || history.state) history.replaceState(null, '', hash);
    if (wizard.linkEl) wizard.linkEl.textContent = fits ? '' : TOO_LONG_FOR_A_LINK;
    wizard.lastHash = location.hash;
  };

  // A new entry for a word's settings (a pasted snippet's): true when the address holds
  // them and the page follows it by itself, false when they went into the entry's state and
  // the page must be routed again.
  parts.pushAddress = function (word, args, page) {
    var query = queryOf(args, page);
    var hash = '#' + word + (query ? '?' + query : '');
    if (hash.length <= LONGEST_ADDRESS) {
      location.hash = hash;
      return true;
    }
    history.pushState({ word: word, query: query }, '', '#' + word);
    return false;
  };
})(window.CaprelloWebParts = window.CaprelloWebParts || {});
