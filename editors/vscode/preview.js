// The live preview of a wizard's snippet, in a webview panel of its own beside the wizard.
// A frame inside the wizard's panel cannot do it: a frame's own page is not one of the
// webview's files there, and a frame written from a text takes on the wizard page's policy,
// which runs no inline script. This panel's page has a policy of its own: the snippet's inline
// scripts and timers run, nothing is fetched. Each snippet is a page loaded afresh.
'use strict';

const vscode = require('vscode');

const POLICY = "default-src 'none'; script-src 'unsafe-inline' 'unsafe-eval'; style-src 'unsafe-inline'; img-src data:";

// Runs in the preview page before the snippet: what a snippet would do to the window (go to
// another page, open a window, step through the history) is told on the page instead of done.
function shim() {
    var told = [];
    function tell(text) {
        told.push(text);
        var note = document.getElementById('cap-told');
        if (note) note.textContent = told.join(' ');
    }
    var fake = {
        get href() { return location.href; },
        set href(url) { tell('The page would go to ' + url + '.'); },
        assign: function (url) { tell('The page would go to ' + url + '.'); },
        replace: function (url) { tell('The page would go to ' + url + '.'); },
        reload: function () { tell('The page would load again.'); },
        toString: function () { return location.href; }
    };
    ['protocol', 'host', 'hostname', 'port', 'pathname', 'search', 'hash', 'origin'].forEach(function (key) {
        Object.defineProperty(fake, key, { get: function () { return location[key]; } });
    });
    Object.defineProperty(window, 'capLocation', {
        get: function () { return fake; },
        set: function (url) { tell('The page would go to ' + url + '.'); }
    });
    window.capOpen = function (url, name, features) {
        tell('A window would open with ' + (url || 'an empty page') + (features ? ' (' + features + ')' : '') + '.');
        return null;
    };
    window.capHistory = {
        back: function () { tell('The browser would go back one page.'); },
        forward: function () { tell('The browser would go forward one page.'); },
        go: function (n) { tell('The browser would go ' + (n < 0 ? 'back ' + -n : 'forward ' + n) + ' page(s).'); },
        get length() { return history.length; }
    };
    // The status bar browsers no longer show.
    setInterval(function () {
        var bar = document.getElementById('cap-status');
        if (bar && bar.textContent !== String(window.status)) bar.textContent = window.status;
    }, 50);
}

// The snippet's own ways to leave the page, turned to the shim's.
function navigationFree(snippet) {
    return snippet
        .replace(/\b(?:[A-Za-z_$][\w$]*\.)*location\b/g, 'capLocation')
        .replace(/(?:\bwindow\.|(?<![\w.$]))open\s*\(/g, 'capOpen(')
        .replace(/\b(?:window\.)?history\.(?=back|forward|go|length)/g, 'capHistory.');
}

function escapeHtml(text) {
    return String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

// The preview page of `snippet` (null: the settings are refused, with `message`). A new
// number in the page makes VS Code load it afresh even when the snippet is the same.
let pageCount = 0;
function previewPage(snippet, { message = '', navigating = false } = {}) {
    const body = snippet === null
        ? `<p class="cap-none">${escapeHtml(message)}</p>`
        : `<p>Some text of your page before the snippet.</p>\n${navigating ? navigationFree(snippet) : snippet}\n`
            + '<p>Some text of your page after it.</p>';
    return '<!DOCTYPE html><html lang="en"><head><meta charset="utf-8">'
        + `<meta http-equiv="Content-Security-Policy" content="${POLICY}">`
        + `<title>Live preview</title><!-- ${++pageCount} -->`
        + '<style>body{font:15px/1.4 sans-serif;margin:8px;color:#111;background:#fff}'
        + '#cap-told:empty,#cap-status:empty{display:none}#cap-told{background:#fff3c4;padding:4px;margin:0 0 8px}'
        + '#cap-status{position:fixed;left:0;right:0;bottom:0;background:#e8e8e8;font:12px sans-serif;padding:2px 6px}</style>'
        + `<script>(${shim.toString()})();</script></head><body><p id="cap-told" role="status"></p>`
        + `${body}<div id="cap-status" aria-label="Status bar"></div></body></html>`;
}

// The preview panel of one wizard: opened with its first snippet beside the wizard without
// taking the keyboard, redrawn with each one after, closed with the wizard. Closed by the
// user, it stays closed for that wizard.
class Preview {
    constructor(title) {
        this.title = title;
        this.panel = undefined;
        this.closedByUser = false;
        this.disposed = false;
    }

    show(snippet, about) {
        if (this.disposed || this.closedByUser) return;
        if (!this.panel) {
            this.panel = vscode.window.createWebviewPanel('caprello.preview', this.title,
                { viewColumn: vscode.ViewColumn.Beside, preserveFocus: true },
                { enableScripts: true, localResourceRoots: [] });
            this.panel.onDidDispose(() => {
                this.panel = undefined;
                if (!this.disposed) this.closedByUser = true;
            });
        }
        this.panel.webview.html = previewPage(snippet, about);
    }

    dispose() {
        this.disposed = true;
        if (this.panel) this.panel.dispose();
    }
}

module.exports = { Preview, previewPage, POLICY };
