// The Caprello extension in a real VS Code (code-server), installed by caprello-editors, its
// wizards run from the command palette: what goes into the document, byte for byte.
'use strict';

const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { Workbench, until, sleep, temporaryFolder } = require('./workbench');

const programDir = process.env.CAPRELLO_PROGRAM_DIR;
const snippetTool = path.join(programDir, 'caprello-snippet');
const editorsTool = path.join(programDir, 'editors', 'caprello-editors');

// The snippet caprello-snippet prints for WORD and ARGS with snippet id ID, its CR line
// separators turned into `eol`.
function expectedSnippet(word, args, id, eol) {
    const text = execFileSync(snippetTool, [word, '--snippet-id', String(id), ...args], { encoding: 'utf8' });
    return text.split('\r').join(eol);
}

// The snippet id in `inserted`, which must be caprello-snippet's text for WORD and ARGS but
// for the id.
function snippetIdOf(inserted, word, args, eol) {
    const sentinel = '7654321';
    const pattern = expectedSnippet(word, args, sentinel, eol)
        .replace(/[.*+?^${}()|[\]\\]/g, '\\$&').split(sentinel);
    const match = new RegExp(`^${pattern[0]}(\\d{1,7})${pattern.slice(1).map((p) => `${p}`).join('\\1')}$`).exec(inserted);
    assert.ok(match, `not the ${word} snippet:\n${JSON.stringify(inserted)}`);
    return match[1];
}

function caprelloEditors(workbench, ...args) {
    const done = spawnSync(editorsTool, args, {
        encoding: 'utf8',
        env: { ...process.env, HOME: workbench.root, PATH: `${workbench.bin}:${process.env.PATH}` },
        stdio: ['ignore', 'pipe', 'pipe'],
        timeout: 240000,
    });
    return { status: done.status, stdout: done.stdout, stderr: done.stderr };
}

// Every file below `root` with its bytes.
function tree(root) {
    const found = {};
    const walk = (dir) => {
        for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
            const full = path.join(dir, entry.name);
            if (entry.isDirectory()) walk(full);
            else found[path.relative(root, full)] = fs.readFileSync(full).toString('base64');
        }
    };
    walk(root);
    return found;
}

const LF_PAGE = '<html>\n<body>\n<p>One</p>\n<p>Two</p>\n</body>\n</html>\n';
const CRLF_PAGE = LF_PAGE.split('\n').join('\r\n');

describe('Caprello in VS Code', { timeout: 900000 }, () => {
    let workbench;

    before(async () => {
        assert.ok(programDir, 'CAPRELLO_PROGRAM_DIR names the program folder');
        workbench = new Workbench(temporaryFolder('caprello-vscode-'));
        workbench.writeCommand(process.env.CAPRELLO_NODE, process.env.CAPRELLO_CODE_SERVER);
    });

    after(async () => {
        if (!workbench) return;
        await workbench.stop();
        fs.rmSync(workbench.root, { recursive: true, force: true });
    });

    it('caprello-editors installs the extension into code-server, and twice changes nothing', async () => {
        assert.deepEqual(caprelloEditors(workbench, 'status', 'vscode'), { status: 0, stdout: 'vscode: not installed\n', stderr: '' });
        const install = caprelloEditors(workbench, 'install', 'vscode');
        assert.equal(install.stdout, 'vscode: installed\n', install.stderr);
        assert.equal(install.status, 0);
        const installed = tree(workbench.extensions);
        assert.ok(Object.keys(installed).some((f) => f.startsWith('caprello.caprello-') && f.endsWith('/web/caprello-web.js')),
            Object.keys(installed).join('\n'));
        assert.equal(caprelloEditors(workbench, 'install', 'vscode').stdout, 'vscode: installed\n');
        assert.deepEqual(tree(workbench.extensions), installed);
        assert.equal(caprelloEditors(workbench, 'status').stdout.split('\n').filter((l) => l.startsWith('vscode')).join(),
            'vscode: installed');
        await workbench.start();
    });
});
