// The wizard panel's own script: reads what to show from its page, draws the web edition's
// wizard with OK / Cancel / Help, and sends back what the user chose. It is packaged after the
// web edition's scripts, in one file with them (package-vsix.bash).
/* global acquireVsCodeApi, CaprelloWeb */

(function () {
    'use strict';
    performance.mark('caprello-panel-script');
    const vscode = acquireVsCodeApi();
    const root = document.getElementById('caprello-wizard');
    let answered = false;

    function answer(message) {
        if (answered) return;
        answered = true;
        vscode.postMessage(message);
    }

    function failed(error) {
        answer({ type: 'failed', message: String((error && error.message) || error) });
    }

    // One snippet for each of `count` cursors: the first as OK made it, each other with an id
    // of its own, drawn from the clock as the desktop draws one for each snippet (ids drawn
    // within one tick are equal: a draw that repeats one is drawn again).
    function snippetsFor(wizard, text, count) {
        const texts = [String(text)];
        const used = new Set([String(wizard.snippetId)]);
        while (texts.length < count) {
            const id = String(CaprelloWeb.drawSnippetId());
            if (used.has(id)) continue;
            used.add(id);
            texts.push(String(wizard.snippet(id)));
        }
        return texts;
    }

    async function run(request) {
        const lineSeparator = request.lineSeparator;
        let wizard;
        const host = {
            ok: (text) => answer({ type: 'ok', texts: snippetsFor(wizard, text, request.cursors || 1) }),
            cancel: () => answer({ type: 'cancel' }),
            help: (topic) => vscode.postMessage({ type: 'help', topic: String(topic || request.word || '') }),
            // The extension shows the snippet in a panel of its own.
            preview: (text, about) => vscode.postMessage({ type: 'preview', text: text === null ? null : String(text),
                word: about.word, message: about.message === undefined ? '' : String(about.message), navigating: !!about.navigating,
                output: about.output === undefined ? '' : String(about.output) }),
        };
        // The core loads on its own; what needs it waits for it.
        if (CaprelloWeb.ready) await CaprelloWeb.ready;
        performance.mark('caprello-core-ready');
        let word = request.word;
        // The form the wizard opens in: the setting's, or that of the snippet being edited.
        const options = { host, lineSeparator, output: request.output || 'classic' };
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
        wizard = await CaprelloWeb.openWizard(root, word, options);
        dialogKeys();
        const first = root.querySelector('.cap-form input, .cap-form select, .cap-form textarea, .cap-form button');
        if (first) first.focus();
        performance.mark('caprello-usable');
        document.body.dataset.ready = word;
        vscode.postMessage({ type: 'ready', word });
    }

    // The keys of a dialog: Enter in a field presses OK (a button, a link and a text of more
    // than one line keep theirs), Escape presses Cancel; a box open within the form keeps both.
    function dialogKeys() {
        const press = (action) => {
            const button = root.querySelector(`.cap-actions [data-action="${action}"]`);
            if (button) button.click();
        };
        root.addEventListener('keydown', (event) => {
            if (event.defaultPrevented || event.isComposing || event.altKey || event.ctrlKey || event.metaKey) return;
            const target = event.target;
            if (!(target instanceof Element) || target.closest('[role="dialog"]')) return;
            if (event.key === 'Escape') {
                event.preventDefault();
                press('cancel');
            } else if (event.key === 'Enter' && target.matches('input, select') && !target.matches('[type="button"], [type="submit"], [type="reset"]')) {
                event.preventDefault();
                press('ok');
            }
        });
    }

    // A link the wizard acts on itself (Help, Preview) goes no further: VS Code's own handler,
    // on the window, would also hand it to a browser tab.
    document.addEventListener('click', (event) => {
        if (event.defaultPrevented) event.stopPropagation();
    });

    // What to show comes in the page (see the extension's wizardPage).
    let request;
    try {
        request = JSON.parse(document.body.dataset.request || '');
    } catch (e) {
        failed('the wizard page holds no request');
        return;
    }
    if (typeof CaprelloWeb === 'undefined') {
        failed('the wizard pages did not load');
        return;
    }
    run(request).catch(failed);
})();
