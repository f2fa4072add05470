// Writes the extension's package.json: the template with one command per row of
// editors/commands.tsv, in its order, in the palette and in the editor's "Caprello" submenu.
// Usage: node make-manifest.js TEMPLATE COMMANDS_TSV VERSION OUTPUT
'use strict';

const fs = require('fs');

const [template, commandsFile, version, output] = process.argv.slice(2);
const manifest = JSON.parse(fs.readFileSync(template, 'utf8'));
manifest.version = version;

// The words whose command shows no wizard (no ellipsis in their titles).
const atOnce = new Set(['LastModified', 'Help', 'About']);
// Titles the palette gives differently from the editors' menu label.
const titles = { About: 'About' };

const rows = fs.readFileSync(commandsFile, 'utf8').split('\n')
    .filter((line) => line && !line.startsWith('#'))
    .map((line) => line.split('\t'));
const commands = rows.map(([word, label]) => ({
    word,
    id: `caprello.${word}`,
    label: (titles[word] || label) + (atOnce.has(word) ? '' : '...'),
}));
const edit = { id: 'caprello.EditSelectedSnippet', label: 'Edit Selected Snippet' };

manifest.caprello = { commands };
const contributes = manifest.contributes;
contributes.commands = [...commands, edit].map((c) => ({ command: c.id, title: c.label, category: 'Caprello' }));
// Wizards, then the snippet in the selection, then help and About.
const wizards = commands.filter((c) => !['Help', 'About'].includes(c.word));
const others = commands.filter((c) => ['Help', 'About'].includes(c.word));
// In the palette: the commands that write into a file only while one can be written to, Edit
// Selected Snippet only with a selection; Help and About always.
const writes = '!editorReadonly';
contributes.menus.commandPalette = [
    ...wizards.map((c) => ({ command: c.id, when: `editorIsOpen && ${writes}` })),
    { command: edit.id, when: `editorHasSelection && ${writes}` },
];
contributes.menus['caprello.menu'] = [
    ...wizards.map((c, i) => ({ command: c.id, group: `1_wizards@${i}` })),
    { command: edit.id, group: '2_edit@0' },
    ...others.map((c, i) => ({ command: c.id, group: `3_help@${i}` })),
];
fs.writeFileSync(output, JSON.stringify(manifest, null, 2) + '\n');
