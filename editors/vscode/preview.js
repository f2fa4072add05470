// The live preview of a wizard's snippet, in a webview panel of its own beside the wizard.
// A frame inside the wizard's panel cannot do it: a frame's own page is not one of the
// webview's files there, and a frame written from a text takes on the wizard page's policy,
// which runs no inline script. This panel's page has a policy of its own: the snippet's inline
// scripts and timers run, nothing is fetched. Each snippet is a page loaded afresh.
'use strict';

const fs = require('fs');
const path = require('path');
const vscode = require('vscode');
// The page itself is the web edition's, in the extension's copy of its folder.
const { previewPage: pagePreviewed } = require('./web/preview-page.js');

const POLICY = "default-src 'none'; script-src 'unsafe-inline' 'unsafe-eval'; style-src 'unsafe-inline'; img-src data:";

// The page in the colours of the editor's theme, over the page's own (hence html before each).
const THEMED = '<style>html body{color:var(--vscode-editor-foreground);background:var(--vscode-editor-background)}'
    + 'html #cap-told{color:var(--vscode-editor-foreground);background:var(--vscode-textBlockQuote-background)}'
    + 'html #cap-status{color:var(--vscode-statusBar-foreground);background:var(--vscode-statusBar-background)}</style>';

// The modern form's shared script, packaged beside this file: a snippet in the form without
// script runs with it, as its page loads it.
let sharedScriptText;
function sharedScript() {
    if (sharedScriptText === undefined) sharedScriptText = fs.readFileSync(path.join(__dirname, 'web', 'caprello-effects.js'), 'utf8');
    return sharedScriptText;
}

// The preview page of `snippet` (null: the settings are refused, with `message`), in the form
// `output`. A new number in the page makes VS Code load it afresh even when the snippet is the same.
let pageCount = 0;
function previewPage(snippet, { message = '', navigating = false, output = '' } = {}) {
    const head = `<meta http-equiv="Content-Security-Policy" content="${POLICY}"><!-- ${++pageCount} -->${THEMED}`;
    return pagePreviewed(snippet, { message, navigating, head, sharedScript: output === 'modern-shared' ? sharedScript() : null });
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
