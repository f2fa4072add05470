// Writes the extension's package.json: the template with one command per row of the
// catalogue (wizards/catalog.tsv) that has a menu label, in its order, in the palette and in
// the editor's "Caprello" submenu.
// With README, the line "<!-- commands -->" of that file becomes the list of the commands,
// each with what it does.
// Usage: node make-manifest.js TEMPLATE CATALOG_TSV VERSION OUTPUT [README]
'use strict';

const fs = require('fs');

const [template, catalogFile, version, output, readme] = process.argv.slice(2);
const manifest = JSON.parse(fs.readFileSync(template, 'utf8'));
manifest.version = version;

// Titles the palette gives differently from the editors' menu label.
const titles = { About: 'About' };

const lines = fs.readFileSync(catalogFile, 'utf8').split('\n').filter((line) => line && !line.startsWith('#'));
const columns = lines[0].split('\t');
const rows = lines.slice(1).map((line) => {
    const fields = line.split('\t');
    return Object.fromEntries(columns.map((c, i) => [c, fields[i] === '-' ? null : fields[i]]));
}).filter((row) => row.label);
// Only a wizard's command shows a dialog that asks for settings (an ellipsis in its title).
const commands = rows.map((row) => ({
    word: row.word,
    id: `caprello.${row.word}`,
    label: (titles[row.word] || row.label) + (row.kind === 'wizard' ? '...' : ''),
    help: row.help,
    about: row.about,
}));
// The commands that write nothing into the file: help pages and dialogs.
const writesNothing = new Set(rows.filter((row) => row.kind === 'page' || row.kind === 'dialog').map((row) => row.word));
const edit = { id: 'caprello.EditSelectedSnippet', label: 'Edit Selected Snippet' };
// Writes into the workspace folder, not into a file: offered whatever the editor.
const copyScript = { id: 'caprello.CopySharedScript', label: 'Copy the Shared Script into the Workspace' };

manifest.caprello = { commands };
const contributes = manifest.contributes;
contributes.commands = [...commands, edit, copyScript].map((c) => ({ command: c.id, title: c.label, category: 'Caprello' }));
// Wizards, then the snippet in the selection, then help and About.
const wizards = commands.filter((c) => !writesNothing.has(c.word));
const others = commands.filter((c) => writesNothing.has(c.word));
// In the palette: the commands that write into a file only while one can be written to, Edit
// Selected Snippet only with a selection; Help and About always.
const writes = '!editorReadonly';
contributes.menus.commandPalette = [
    ...wizards.map((c) => ({ command: c.id, when: `editorIsOpen && ${writes}` })),
    { command: edit.id, when: `editorHasSelection && ${writes}` },
    { command: copyScript.id, when: 'workspaceFolderCount > 0' },
];
contributes.menus['caprello.menu'] = [
    ...wizards.map((c, i) => ({ command: c.id, group: `1_wizards@${i}` })),
    { command: edit.id, group: '2_edit@0' },
    ...others.map((c, i) => ({ command: c.id, group: `3_help@${i}` })),
];
fs.writeFileSync(output, JSON.stringify(manifest, null, 2) + '\n');

if (readme) {
    const said = {
        EditSelectedSnippet: 'Opens the wizard of the snippet in the selection with its settings and its form; OK replaces it.',
        CopySharedScript: 'Copies caprello-effects.js, the script that snippets in the modern form without script need, '
            + 'into the workspace folder (asking before it replaces a different file).',
        Help: 'Opens the help pages.',
        About: 'Tells the version.',
    };
    const list = [...wizards, edit, copyScript, ...others].map((c) => {
        const word = c.word || c.id.replace(/^caprello\./, '');
        return `- **Caprello: ${c.label}**: ${c.about || said[word] || ''}`.trimEnd();
    }).join('\n');
    const text = fs.readFileSync(readme, 'utf8');
    if (!text.includes('<!-- commands -->')) throw new Error(`${readme} has no <!-- commands --> line`);
    fs.writeFileSync(readme, text.replace('<!-- commands -->', list));
}
