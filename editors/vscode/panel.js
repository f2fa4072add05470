// The wizard panel's own script: asks the extension what to show, draws the web edition's
// wizard with OK / Cancel / Help, and sends back what the user chose.
/* global acquireVsCodeApi, CaprelloWeb */
'use strict';

(function () {
    const vscode = acquireVsCodeApi();
    const root = document.getElementById('caprello-wizard');
    let answered = false;
    let started = false;

    function answer(message) {
        if (answered) return;
        answered = true;
        vscode.postMessage(message);
    }

    function failed(error) {
        answer({ type: 'failed', message: String((error && error.message) || error) });
    }

    async function run(request) {
        const lineSeparator = request.lineSeparator;
        const host = {
            ok: (text) => answer({ type: 'ok', text: String(text) }),
            cancel: () => answer({ type: 'cancel' }),
            help: (topic) => vscode.postMessage({ type: 'help', topic: String(topic || request.word || '') }),
        };
        // The core loads on its own; what needs it waits for it.
        if (CaprelloWeb.ready) await CaprelloWeb.ready;
        if (request.mode === 'lastmodified') {
            answer({ type: 'ok', text: String(CaprelloWeb.lastModified({ lineSeparator })) });
            return;
        }
        let word = request.word;
        const options = { host, lineSeparator };
        if (request.mode === 'edit') {
            const found = CaprelloWeb.findSnippet(request.text);
            if (!found) {
                answer({ type: 'nosnippet' });
                return;
            }
            vscode.postMessage({ type: 'found', start: found.start, end: found.end });
            word = found.word;
            options.snippet = request.text.slice(found.start, found.end);
        }
        await CaprelloWeb.openWizard(root, word, options);
        document.body.dataset.ready = word;
        vscode.postMessage({ type: 'ready', word });
    }

    window.addEventListener('message', (event) => {
        const message = event.data;
        if (!message || message.type !== 'request' || started) return;
        started = true;
        if (typeof CaprelloWeb === 'undefined') {
            failed('the wizard pages did not load');
            return;
        }
        run(message).catch(failed);
    });
    vscode.postMessage({ type: 'hello' });
})();
