// The yardstick for the wizard panel's figures: an empty webview panel, opened beside the
// editor with the same options as a Caprello wizard's.
'use strict';
const vscode = require('vscode');

function activate(context) {
    context.subscriptions.push(vscode.commands.registerCommand('caprelloYardstick.emptyPanel', () => {
        const panel = vscode.window.createWebviewPanel('caprelloYardstick.empty', 'Empty - Caprello',
            { viewColumn: vscode.ViewColumn.Beside, preserveFocus: false },
            { enableScripts: true, retainContextWhenHidden: true, localResourceRoots: [context.extensionUri] });
        panel.webview.html = `<!DOCTYPE html><html lang="en"><head><meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'">
<title>Empty</title></head><body data-yardstick="ready"></body></html>`;
    }));
}

module.exports = { activate, deactivate() {} };
