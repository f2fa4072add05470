// Caprello in VS Code: the web edition's wizards in a webview panel beside the editor, their
// snippet inserted at every cursor of the editor the command came from.
'use strict';

const vscode = require('vscode');
const path = require('path');
const fs = require('fs');
const { Preview } = require('./preview');

// The command words with their palette titles, written into package.json from commands.tsv
// when the extension is packaged; kept there under "caprello.commands".
const manifest = require('./package.json');

let extensionUri;
// Each open wizard panel, with the editor its snippet goes into.
const openPanels = new Map();

// ---------------------------------------------------------------------------------------
// Places in a document that follow its edits: each a [start, end] pair of offsets (UTF-16
// code units, as the document counts them). Text typed at a cursor goes before the snippet;
// text typed at either end of a selection stays outside it.

class TrackedPlaces {
    constructor(document, ranges) {
        this.document = document;
        this.places = ranges.map((r) => [document.offsetAt(r.start), document.offsetAt(r.end)]);
        this.closed = false;
        this.subscriptions = [
            vscode.workspace.onDidChangeTextDocument((event) => {
                if (event.document === this.document) this.follow(event.contentChanges);
            }),
            vscode.workspace.onDidCloseTextDocument((closed) => {
                if (closed !== this.document) return;
                this.closed = true;
                try {
                    this.textAtClose = closed.getText();
                } catch (e) {
                    this.textAtClose = undefined;
                }
            }),
            // The same file opened again as it was closed: the places hold there as well.
            vscode.workspace.onDidOpenTextDocument((opened) => {
                if (!this.closed || opened.uri.toString() !== this.document.uri.toString()) return;
                if (this.textAtClose === undefined || opened.getText() !== this.textAtClose) return;
                this.document = opened;
                this.closed = false;
            }),
        ];
    }

    // The changes of one event come last-first, each in the offsets left by the one before.
    follow(changes) {
        for (const change of changes) {
            const start = change.rangeOffset;
            const end = start + change.rangeLength;
            const delta = change.text.length - change.rangeLength;
            for (const place of this.places) {
                const empty = place[0] === place[1];
                place[0] = TrackedPlaces.move(place[0], start, end, delta, true);
                place[1] = empty ? place[0] : TrackedPlaces.move(place[1], start, end, delta, false);
                if (place[1] < place[0]) place[1] = place[0];
            }
        }
    }

    // Where offset `at` goes when [start, end) becomes text `delta` units longer; an insertion
    // right at `at` moves it when `after` is true.
    static move(at, start, end, delta, after) {
        if (end < at || (end === at && (start < end || after))) return at + delta;
        if (start < at) return start;   // inside the replaced text: to its start
        return at;
    }

    ranges() {
        return this.places.map(([s, e]) => new vscode.Range(this.document.positionAt(s), this.document.positionAt(e)));
    }

    dispose() {
        for (const s of this.subscriptions) s.dispose();
    }
}

// ---------------------------------------------------------------------------------------

function lineSeparatorOf(document) {
    return document.eol === vscode.EndOfLine.CRLF ? '\r\n' : '\n';
}

// Replaces each tracked range with its own text of `texts` in one edit (one undo step). When
// the snippet cannot go in (the document is gone, or read-only, or the edit fails), says so
// and puts the first text on the clipboard, so that nothing the author made is lost.
async function insertAt(target, texts) {
    const { document } = target;
    const text = texts[0];
    const name = path.basename(document.uri.path);
    const keep = async (message) => {
        await vscode.env.clipboard.writeText(text);
        vscode.window.showWarningMessage(`Caprello: ${message}`);
        return false;
    };
    if (target.closed || document.isClosed) return keep(`${name} was closed before the snippet could go in; the snippet is on the clipboard.`);
    const ranges = target.ranges();
    const editor = vscode.window.visibleTextEditors.find((e) => e.document === document);
    const version = document.version;
    let done;
    try {
        if (editor) {
            done = await editor.edit((edit) => {
                ranges.forEach((range, i) => edit.replace(range, texts[i] ?? text));
            });
        } else {
            const edit = new vscode.WorkspaceEdit();
            ranges.forEach((range, i) => edit.replace(document.uri, range, texts[i] ?? text));
            done = await vscode.workspace.applyEdit(edit);
        }
    } catch (e) {
        done = false;
    }
    // A read-only editor takes the edit and changes nothing.
    if (done && document.version === version) return keep(`${name} is read-only; the snippet is on the clipboard.`);
    if (!done) return keep('the snippet could not be inserted; it is on the clipboard.');
    return true;
}

function webRoot() {
    return vscode.Uri.joinPath(extensionUri, 'web');
}

function escapeAttribute(text) {
    return String(text).replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

// The Content-Security-Policy of every page of ours: the extension's own files only, no
// network, no inline script; the preview frame is one of our own pages.
function contentSecurityPolicy(webview) {
    const own = webview.cspSource;
    return [
        "default-src 'none'",
        `script-src ${own} 'wasm-unsafe-eval'`,
        `style-src ${own} 'unsafe-inline'`,
        `img-src ${own} data:`,
        `font-src ${own}`,
        `frame-src ${own}`,
        `child-src ${own}`,
    ].join('; ');
}

// The style sheets of the wizard page, read once: written into the page, they cost it no
// round trip to the extension's files before its scripts may run.
let wizardStyles;
function wizardStyle() {
    if (wizardStyles === undefined) {
        wizardStyles = [vscode.Uri.joinPath(webRoot(), 'caprello.css'), vscode.Uri.joinPath(extensionUri, 'panel.css')]
            .map((file) => fs.readFileSync(file.fsPath, 'utf8')).join('\n');
    }
    return wizardStyles;
}

// The wizard page: the web edition's scripts and the panel's own script (one file, made when
// the extension is packaged), with what to show (`request`) in the page itself, so that the
// panel starts without asking the extension. It is JSON, which writes a line break as \r or
// \n: an HTML attribute keeps every character of it (a CR LF written as such would come back
// as LF).
function wizardPage(webview, request) {
    const own = (...parts) => webview.asWebviewUri(vscode.Uri.joinPath(extensionUri, ...parts)).toString();
    return `<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="${contentSecurityPolicy(webview)}">
<meta name="viewport" content="width=device-width, initial-scale=1">
<style>
${wizardStyle()}
</style>
<base href="${own('web')}/">
<title>Caprello</title>
</head>
<body data-request="${escapeAttribute(JSON.stringify(request))}">
<main id="caprello-wizard"></main>
<script src="${own('web', 'caprello-panel.js')}"></script>
</body>
</html>`;
}

function commandTitle(word) {
    const entry = manifest.caprello.commands.find((c) => c.word.toUpperCase() === word);
    return entry ? entry.label.replace(/\.\.\.$/, '') : word;
}

// Opens the panel for `request` (mode "wizard" or "edit") and settles with
// what it sends back: {type: "ok", texts} (a text for each cursor), {type: "cancel"},
// {type: "nosnippet"} or {type: "failed", message}; closing the panel counts as Cancel.
// A {type: "found", start, end} message goes to `onFound` on the way; each snippet the wizard
// draws goes to the live preview panel, which closes with the wizard.
function runPanel(editor, request, title, onFound) {
    const panel = vscode.window.createWebviewPanel('caprello.wizard', title,
        { viewColumn: vscode.ViewColumn.Beside, preserveFocus: false },
        { enableScripts: true, retainContextWhenHidden: true, localResourceRoots: [extensionUri] });
    openPanels.set(panel, editor);
    const preview = new Preview(`Preview: ${title}`);
    return new Promise((resolve) => {
        let settled = false;
        const settle = (answer) => {
            if (settled) return;
            settled = true;
            preview.dispose();
            resolve(answer);
            panel.dispose();
        };
        panel.onDidDispose(() => {
            openPanels.delete(panel);
            settle({ type: 'cancel' });
        });
        panel.webview.onDidReceiveMessage((message) => {
            if (!message || typeof message.type !== 'string') return;
            if (message.type === 'help') {
                showHelp(message.topic || request.word || '');
            } else if (message.type === 'found') {
                if (onFound) onFound(message);
            } else if (message.type === 'preview') {
                preview.show(typeof message.text === 'string' ? message.text : null,
                    { message: String(message.message || ''), navigating: !!message.navigating, output: String(message.output || '') });
            } else if (message.type !== 'ready') {
                settle(message);
            }
        });
        panel.webview.html = wizardPage(panel.webview, request);
    });
}

// The core alone, in the extension host, for what needs no wizard: Last Modified's snippet,
// and whether a selection holds a snippet at all. So neither opens a panel.
let coreModule;
function core() {
    if (!coreModule) coreModule = require('./web/caprello-core.js')();
    return coreModule;
}

// The forms a snippet is made in, as the setting and the wizard name them, with the
// caprello-snippet option of each and the name the core's reader gives it.
const OUTPUTS = [
    { key: 'classic', option: null, read: 'classic' },
    { key: 'modern', option: '--modern', read: 'modern' },
    { key: 'modern-shared', option: '--shared-script', read: 'shared-script' },
];

// The form the setting caprello.output asks for (for the document's folder); classic for a
// value it does not know.
function outputSetting(document) {
    const wanted = vscode.workspace.getConfiguration('caprello', document ? document.uri : undefined).get('output');
    return (OUTPUTS.find((o) => o.key === wanted) || OUTPUTS[0]).key;
}

// The form of a snippet the core read: the one to open its wizard in.
function outputOfRead(found) {
    return (OUTPUTS.find((o) => o.read === (found && found.output)) || OUTPUTS[0]).key;
}

async function lastModifiedSnippet(lineSeparator, output) {
    const wizard = new (await core()).Wizard('LASTMODIFIED');
    try {
        // The form as caprello-snippet's option gives it.
        const { option } = OUTPUTS.find((o) => o.key === output) || OUTPUTS[0];
        if (option) wizard.apply([option]);
        return String(wizard.generate('', false).snippet).split('\r').join(lineSeparator);
    } finally {
        wizard.delete();
    }
}

// The first snippet the text holds, as the core reads it ({word, output, ...}), or null.
async function snippetIn(text) {
    const found = (await core()).readFirstSnippet(text);
    return found && !found.skipped ? found : null;
}

// The editor the command works on: the active one, or, from a wizard panel, the editor of
// that wizard; or a message saying there is none.
function activeEditor() {
    let editor = vscode.window.activeTextEditor;
    if (!editor) {
        for (const [panel, of] of openPanels) {
            if (panel.active) editor = vscode.window.visibleTextEditors.find((e) => e.document === of.document);
        }
    }
    if (!editor) vscode.window.showInformationMessage('Caprello: open a text file first; the snippet goes in at its cursor.');
    return editor;
}

// Gives the keyboard back to the editor a wizard was for, once the wizard has gone.
async function focusAgain(editor) {
    if (editor.document.isClosed) return;
    await vscode.window.showTextDocument(editor.document, { viewColumn: editor.viewColumn, preserveFocus: false })
        .then(() => {}, () => {});
}

async function runWizard(word) {
    const editor = activeEditor();
    if (!editor) return;
    const { document } = editor;
    const target = new TrackedPlaces(document, editor.selections);
    try {
        if (word === 'LASTMODIFIED') {
            const text = await lastModifiedSnippet(lineSeparatorOf(document), outputSetting(document));
            await insertAt(target, target.places.map(() => text));
            return;
        }
        const answer = await runPanel(editor, { mode: 'wizard', word, lineSeparator: lineSeparatorOf(document),
            cursors: target.places.length, output: outputSetting(document) }, `${commandTitle(word)} - Caprello`);
        await focusAgain(editor);
        if (answer.type === 'ok') await insertAt(target, answer.texts.map(String));
        else if (answer.type === 'failed') vscode.window.showErrorMessage(`Caprello: ${answer.message}`);
    } finally {
        target.dispose();
    }
}

async function editSelectedSnippet() {
    const editor = activeEditor();
    if (!editor) return;
    const { document, selection } = editor;
    if (selection.isEmpty) {
        vscode.window.showInformationMessage('Caprello: select a snippet first; Edit Selected Snippet opens its wizard.');
        return;
    }
    const text = document.getText(selection);
    const snippet = await snippetIn(text);
    if (!snippet) {
        vscode.window.showInformationMessage('Caprello: the selection holds no Caprello snippet.');
        return;
    }
    const target = new TrackedPlaces(document, [selection]);
    try {
        // Only the snippet inside the selection is replaced; the text around it stays.
        const found = (snippet) => {
            const [from, to] = target.places[0];
            const start = Math.min(from + snippet.start, to);
            target.places = [[start, Math.max(start, Math.min(from + snippet.end, to))]];
        };
        // The snippet keeps its own form, whatever the setting.
        const answer = await runPanel(editor, { mode: 'edit', text, lineSeparator: lineSeparatorOf(document),
            output: outputOfRead(snippet) },
            'Edit Selected Snippet - Caprello', found);
        await focusAgain(editor);
        if (answer.type === 'nosnippet') {
            vscode.window.showInformationMessage('Caprello: the selection holds no Caprello snippet.');
        } else if (answer.type === 'ok') {
            await insertAt(target, answer.texts.map(String));
        } else if (answer.type === 'failed') {
            vscode.window.showErrorMessage(`Caprello: ${answer.message}`);
        }
    } finally {
        target.dispose();
    }
}

// ---------------------------------------------------------------------------------------
// The modern form's shared script, caprello-effects.js (in the packaged web folder), copied into
// a workspace folder: a page whose snippets are in the modern form without script loads it once.

const SHARED_SCRIPT = 'caprello-effects.js';

async function copySharedScript() {
    const say = (message) => vscode.window.showInformationMessage(`Caprello: ${message}`);
    const folders = vscode.workspace.workspaceFolders || [];
    if (!folders.length) return say(`open a folder first; ${SHARED_SCRIPT} goes into it.`);
    let folder = folders.length === 1 ? folders[0] : undefined;
    if (!folder) {
        const active = vscode.window.activeTextEditor;
        folder = (active && vscode.workspace.getWorkspaceFolder(active.document.uri))
            || await vscode.window.showWorkspaceFolderPick({ placeHolder: `The folder ${SHARED_SCRIPT} goes into` });
        if (!folder) return undefined;
    }
    // A read-only folder, or a virtual one (not on a disk the extension host sees), gets nothing.
    const readOnly = async () => {
        if (vscode.workspace.fs.isWritableFileSystem(folder.uri.scheme) === false) return true;
        try {
            return ((await vscode.workspace.fs.stat(folder.uri)).permissions & vscode.FilePermission.Readonly) !== 0;
        } catch (e) {
            return false;
        }
    };
    if (await readOnly()) return say(`${folder.name} is read-only; ${SHARED_SCRIPT} was not copied.`);
    if (folder.uri.scheme !== 'file') {
        return say(`${folder.name} is a virtual folder; ${SHARED_SCRIPT} goes only into a folder on disk.`);
    }
    let script;
    try {
        script = fs.readFileSync(vscode.Uri.joinPath(extensionUri, 'web', SHARED_SCRIPT).fsPath);
    } catch (e) {
        return vscode.window.showErrorMessage(`Caprello: the extension's ${SHARED_SCRIPT} is missing; install the extension again.`);
    }
    const target = vscode.Uri.joinPath(folder.uri, SHARED_SCRIPT);
    let there;
    try {
        there = await vscode.workspace.fs.readFile(target);
    } catch (e) {
        there = undefined;
    }
    if (there && Buffer.compare(Buffer.from(there), script) === 0) {
        return say(`${SHARED_SCRIPT} in ${folder.name} is already this version's shared script.`);
    }
    if (there) {
        const replace = 'Replace';
        const chosen = await vscode.window.showWarningMessage(
            `Caprello: ${SHARED_SCRIPT} in ${folder.name} differs from this version's shared script. Replace it?`,
            { modal: true }, replace);
        if (chosen !== replace) return undefined;
    }
    try {
        await vscode.workspace.fs.writeFile(target, script);
    } catch (e) {
        return vscode.window.showErrorMessage(`Caprello: ${SHARED_SCRIPT} could not be written into ${folder.name}: ${e.message}`);
    }
    return say(`${SHARED_SCRIPT} is in ${folder.name}: a page whose snippets are in the modern form without script `
        + `loads it once, for example with <script src="${SHARED_SCRIPT}" defer></script> in its head.`);
}

// ---------------------------------------------------------------------------------------
// Help pages: the web edition's help/ folder, shown in a webview with its own links working.

let helpPanel;

function helpFile(topic) {
    const dir = vscode.Uri.joinPath(webRoot(), 'help').fsPath;
    let names = [];
    try {
        names = fs.readdirSync(dir);
    } catch (e) {
        names = [];
    }
    const wanted = String(topic || 'index').replace(/\.html?$/i, '').toLowerCase();
    // A command word stands for its help topic.
    const aliases = Object.fromEntries(manifest.caprello.commands.filter((c) => c.help)
        .map((c) => [c.word.toLowerCase(), c.help.toLowerCase()]));
    for (const name of [wanted, aliases[wanted]]) {
        const found = names.find((n) => n.replace(/\.html?$/i, '').toLowerCase() === name);
        if (found) return found;
    }
    return names.find((n) => /^index\.html?$/i.test(n)) || 'index.htm';
}

// A help page in the theme's colours, its links to other help pages followed in the panel,
// opened at `fragment` (an id in the page) when one is given.
function helpPage(webview, name, fragment = '') {
    const dir = vscode.Uri.joinPath(webRoot(), 'help');
    let html;
    try {
        html = fs.readFileSync(vscode.Uri.joinPath(dir, name).fsPath, 'utf8');
    } catch (e) {
        return `<!DOCTYPE html><html><head><meta http-equiv="Content-Security-Policy" content="default-src 'none'"></head><body><p>The help page ${escapeAttribute(name)} is missing.</p></body></html>`;
    }
    const own = (file) => webview.asWebviewUri(vscode.Uri.joinPath(extensionUri, file)).toString();
    const head = `<meta http-equiv="Content-Security-Policy" content="${contentSecurityPolicy(webview)}">`
        + `<base href="${webview.asWebviewUri(dir)}/">`
        + `<meta name="caprello-fragment" content="${escapeAttribute(fragment)}">`;
    // After the page's own style sheet, so that the theme's colours win.
    const tail = `<link rel="stylesheet" href="${own('help-theme.css')}"><script src="${own('help.js')}" defer></script>`;
    html = /<head[^>]*>/i.test(html) ? html.replace(/<head[^>]*>/i, (m) => m + head) : head + html;
    return /<\/head>/i.test(html) ? html.replace(/<\/head>/i, (m) => tail + m) : html + tail;
}

function showHelp(topic, fragment = '') {
    const name = helpFile(topic);
    if (!helpPanel) {
        helpPanel = vscode.window.createWebviewPanel('caprello.help', 'Caprello Help',
            { viewColumn: vscode.ViewColumn.Beside, preserveFocus: false },
            { enableScripts: true, enableFindWidget: true, localResourceRoots: [extensionUri] });
        helpPanel.onDidDispose(() => { helpPanel = undefined; });
        helpPanel.webview.onDidReceiveMessage((message) => {
            if (message && message.type === 'help' && typeof message.page === 'string') {
                showHelp(message.page, typeof message.fragment === 'string' ? message.fragment : '');
            }
        });
    } else {
        helpPanel.reveal(undefined, false);
    }
    helpPanel.webview.html = helpPage(helpPanel.webview, name, fragment);
}

function showAbout() {
    vscode.window.showInformationMessage(`Caprello ${manifest.version}`, {
        modal: true,
        detail: 'Small JavaScript effects for your web pages, each written by a wizard as an HTML and JavaScript snippet at the cursor.\n'
            + 'Copyright (c) 2026 the Caprello developers.',
    });
}

// ---------------------------------------------------------------------------------------

function activate(context) {
    extensionUri = context.extensionUri;
    for (const { word, id } of manifest.caprello.commands) {
        const upper = word.toUpperCase();
        let run;
        if (upper === 'HELP') run = () => showHelp('index');
        else if (upper === 'ABOUT') run = showAbout;
        else run = () => runWizard(upper);
        context.subscriptions.push(vscode.commands.registerCommand(id, run));
    }
    context.subscriptions.push(
        vscode.commands.registerCommand('caprello.EditSelectedSnippet', editSelectedSnippet),
        vscode.commands.registerCommand('caprello.CopySharedScript', copySharedScript),
        { dispose: () => { for (const p of [...openPanels.keys()]) p.dispose(); } });
}

function deactivate() {}

module.exports = { activate, deactivate };
