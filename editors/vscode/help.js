// The help panel's own script: a link to another help page opens it in this panel (the
// extension draws it), where VS Code would hand it to a browser that cannot show it; a link
// within the page scrolls, as in a browser; a link to another site is left to VS Code.
/* global acquireVsCodeApi */
'use strict';

(function () {
    const vscode = acquireVsCodeApi();
    const page = /^([A-Za-z0-9_-]+\.html?)(#[A-Za-z0-9_:.-]*)?$/;

    document.addEventListener('click', (event) => {
        const link = event.target instanceof Element ? event.target.closest('a[href]') : null;
        if (!link || event.defaultPrevented || event.button !== 0) return;
        const found = page.exec(link.getAttribute('href'));
        if (!found) return;
        // VS Code's own handler, on the window, would hand the link to a browser as well.
        event.preventDefault();
        event.stopPropagation();
        vscode.postMessage({ type: 'help', page: found[1], fragment: found[2] ? found[2].slice(1) : '' });
    });

    // The place in the page a link asked for.
    const wanted = document.querySelector('meta[name="caprello-fragment"]');
    const target = wanted && wanted.content ? document.getElementById(wanted.content) : null;
    if (target) target.scrollIntoView();
})();
