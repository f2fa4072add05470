// Writes what each form model holds when it opens (its controls as CaprelloCore's Wizard gives
// them, and its help topic), so that the page can draw a form at once, before the module has
// loaded. The module is the web edition's own, run in node.
//
//   node form_states.cjs CAPRELLO-CORE.js OUTPUT.json WORD...
//
// Current Date's examples are of one fixed day (1 January 2000), so that the file is the same
// whenever it is made: the page shows today's once the module is ready.
'use strict';
const fs = require('fs');
const path = require('path');

const [corePath, output, ...words] = process.argv.slice(2);
const RealDate = Date;
globalThis.Date = class extends RealDate {
    constructor(...args) {
        if (args.length) super(...args);
        else super(2000, 0, 1);
    }
};

Promise.resolve(require(path.resolve(corePath))()).then((core) => {
    const states = {};
    for (const word of words) {
        const wizard = new core.Wizard(word);
        if (!wizard.valid()) throw new Error('no form for ' + word);
        states[word] = { help: wizard.helpTopic(), controls: wizard.controls() };
        wizard.delete();
    }
    fs.writeFileSync(output, JSON.stringify(states));
}).catch((e) => {
    console.error('form_states: ' + (e && e.stack || e));
    process.exit(1);
});
