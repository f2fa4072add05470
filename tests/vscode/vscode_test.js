// The Caprello extension in a real VS Code (code-server), installed by caprello-editors, its
// wizards run from the command palette: what goes into the document, byte for byte.
'use strict';

const { describe, it, before, after, afterEach } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const path = require('path');
const { Workbench, until, stop, sleep, temporaryFolder, evaluateWithin } = require('./workbench');
const { PINNED_SHORT_DATE } = require('../support/pinned-clock.cjs');

// The menu labels of the catalogue's commands that write a snippet, in its order, with the
// ellipsis of those that open a wizard.
const SNIPPET_COMMANDS = (() => {
    const lines = fs.readFileSync(path.join(__dirname, '..', '..', 'wizards', 'catalog.tsv'), 'utf8')
        .split('\n').filter((line) => line && !line.startsWith('#'));
    const columns = lines[0].split('\t');
    return lines.slice(1).map((line) => Object.fromEntries(line.split('\t').map((v, i) => [columns[i], v])))
        .filter((row) => row.kind === 'wizard' || row.kind === 'insert')
        .map((row) => row.label + (row.kind === 'wizard' ? '...' : ''));
})();

const programDir = process.env.CAPRELLO_PROGRAM_DIR;
const snippetTool = path.join(programDir, 'caprello-snippet');
const editorsTool = path.join(programDir, 'editors', 'caprello-editors');

// The snippet caprello-snippet prints for WORD and ARGS with snippet id ID, its CR line
// separators turned into `eol`. The options among ARGS (--modern) come before the id.
function expectedSnippet(word, args, id, eol) {
    const options = args.filter((a) => a.startsWith('--'));
    const settings = args.filter((a) => !a.startsWith('--'));
    const text = execFileSync(snippetTool, [word, ...options, '--snippet-id', String(id), ...settings], { encoding: 'utf8' });
    return text.split('\r').join(eol);
}

// The snippet id in `inserted`, which must be caprello-snippet's text for WORD and ARGS but
// for the id.
function snippetIdOf(inserted, word, args, eol) {
    const sentinel = '7654321';
    const pattern = expectedSnippet(word, args, sentinel, eol)
        .replace(/[.*+?^${}()|[\]\\]/g, '\\$&').split(sentinel);
    if (pattern.length === 1) return sentinel;   // a snippet without an id
    const match = new RegExp(`^${pattern[0]}(\\d{1,7})${pattern.slice(1).map((p) => `${p}`).join('\\1')}$`).exec(inserted);
    assert.ok(match, `not the ${word} snippet:\n${JSON.stringify(inserted)}`);
    return match[1];
}

// The workspace's settings file, there from the start so that VS Code watches it.
function settingsFile(workbench) {
    return path.join(workbench.file('.vscode'), 'settings.json');
}

// Sets the extension's setting caprello.output in the workspace's settings file (undefined: its
// default), and waits until a wizard opens with that form chosen: the extension has seen it.
async function setOutput(workbench, form) {
    fs.writeFileSync(settingsFile(workbench), JSON.stringify(form === undefined ? {} : { 'caprello.output': form }, null, 2));
    await workbench.open('probe.html');
    await workbench.waitFor(`a wizard in the form ${form || 'classic'}`, async () => {
        await workbench.command('Caprello: Clock...');
        const wizard = await workbench.wizard();
        const offered = !!(await wizard.$('[data-control="outputForm"]'));
        const chosen = offered && await chosenForm(wizard);
        await workbench.press(wizard, 'Cancel');
        await workbench.wizardGone();
        if (!offered) throw stop('the wizard offers no choice of the form');
        await workbench.focusEditor();
        return chosen === (form || 'classic');
    }, 60000);
    await workbench.closeAll();
}

// The form of the snippet chosen in the wizard.
function chosenForm(wizard) {
    return wizard.$eval('[data-control="outputForm"]:checked', (e) => e.value);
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
const EDITED = expectedSnippet('ColorFade', ['txtText=Old text', 'clrStartColor=#FF0000'], 4242, '\r\n');
const EDITED_MODERN = expectedSnippet('Clock', ['--modern', 'cmbFormat=#1'], 4242, '\r\n');

// The workspace's files, there before VS Code starts.
const PAGES = {
    'clock-lf.html': LF_PAGE,
    'fade-crlf.html': CRLF_PAGE,
    'modified-crlf.html': CRLF_PAGE,
    'two.html': LF_PAGE,
    'cancel.html': CRLF_PAGE,
    'refused.html': LF_PAGE,
    'edit.html': `<p>before</p>\r\n${EDITED}\r\n<p>after</p>\r\n`,
    'edit-modern.html': `<p>before</p>\r\n${EDITED_MODERN}\r\n<p>after</p>\r\n`,
    'clock-modern.html': LF_PAGE,
    'clock-shared.html': LF_PAGE,
    'clock-chosen.html': LF_PAGE,
    'modified-modern.html': CRLF_PAGE,
    'probe.html': LF_PAGE,
    'plain.html': LF_PAGE,
    'moved.html': LF_PAGE,
    'date.html': LF_PAGE,
    'help.html': LF_PAGE,
    'menu.html': LF_PAGE,
    'policy.html': LF_PAGE,
    'readonly.html': LF_PAGE,
    'reopened.html': LF_PAGE,
    'keys.html': LF_PAGE,
};

// The frame whose page text passes `test`, or null.
async function frameWith(workbench, test) {
    for (const frame of workbench.page.frames()) {
        const text = await evaluateWithin(frame, 2000, () => (document.body ? document.body.innerText : ''));
        if (text && test(text)) return frame;
    }
    return null;
}

// A web server on another origin that counts the requests it gets.
async function otherSite() {
    const site = { hits: 0 };
    site.server = http.createServer((request, response) => {
        site.hits += 1;
        response.writeHead(200, { 'Access-Control-Allow-Origin': '*', 'Content-Type': 'text/plain' });
        response.end('reached');
    });
    await new Promise((resolve) => site.server.listen(0, '127.0.0.1', resolve));
    site.url = `http://localhost:${site.server.address().port}/`;
    site.close = () => new Promise((resolve) => site.server.close(resolve));
    return site;
}

// What a fetch of `url` from `frame` came to.
function fetchFrom(frame, url) {
    return frame.evaluate((u) => fetch(u).then((r) => `answered ${r.status}`, () => 'failed'), url);
}

describe('Caprello in VS Code', { timeout: 1500000 }, () => {
    let workbench;

    // What status said before, and what install did: the first case looks at them.
    let statusBefore;
    let install;

    before(async () => {
        assert.ok(programDir, 'CAPRELLO_PROGRAM_DIR names the program folder');
        workbench = new Workbench(temporaryFolder('caprello-vscode-'));
        workbench.writeCommand(process.env.CAPRELLO_NODE, process.env.CAPRELLO_CODE_SERVER);
        statusBefore = caprelloEditors(workbench, 'status', 'vscode');
        install = caprelloEditors(workbench, 'install', 'vscode');
        for (const [name, text] of Object.entries(PAGES)) fs.writeFileSync(workbench.file(name), text);
        fs.mkdirSync(path.dirname(settingsFile(workbench)));
        fs.writeFileSync(settingsFile(workbench), '{}');
        await workbench.start();
    });

    // A case that failed half-way leaves its editors and panels: the next starts without them.
    afterEach(async () => {
        if (!workbench || !workbench.page) return;
        const open = await workbench.page.evaluate(() => document.querySelectorAll('.tabs-container .tab').length);
        if (open) await workbench.closeAll();
    });

    after(async () => {
        if (!workbench) return;
        await workbench.stop();
        fs.rmSync(workbench.root, { recursive: true, force: true });
    });

    it('caprello-editors installs the extension into code-server, and twice changes nothing', async () => {
        assert.deepEqual(statusBefore, { status: 0, stdout: 'vscode: not installed\n', stderr: '' });
        assert.equal(install.stdout, 'vscode: installed\n', install.stderr);
        assert.equal(install.status, 0);
        const ours = () => Object.fromEntries(Object.entries(tree(workbench.extensions))
            .filter(([name]) => name.startsWith('caprello.caprello-')));
        const installed = ours();
        assert.ok(Object.keys(installed).some((f) => f.startsWith('caprello.caprello-') && f.endsWith('/web/caprello-panel.js')),
            Object.keys(installed).join('\n'));
        // The README shows the picture the package carries, from where the Marketplace finds it.
        const file = (name) => Object.keys(installed).find((f) => f.toLowerCase().endsWith(`/${name}`));
        assert.ok(file('screenshot.png'), Object.keys(installed).join('\n'));
        assert.equal(Buffer.from(installed[file('screenshot.png')], 'base64').subarray(1, 4).toString(), 'PNG');
        assert.match(Buffer.from(installed[file('readme.md')], 'base64').toString(), /!\[[^\]]+\]\(https:\/\/[^)\s]+\/screenshot\.png\)/);
        assert.equal(caprelloEditors(workbench, 'install', 'vscode').stdout, 'vscode: installed\n');
        assert.deepEqual(ours(), installed);
        assert.equal(caprelloEditors(workbench, 'status').stdout.split('\n').filter((l) => l.startsWith('vscode')).join(),
            'vscode: installed');
    });

    // Each: a page, where its cursor goes, the palette entry, what the user does in the
    // wizard, and the caprello-snippet arguments that make the same snippet.
    const inserts = [
        { name: 'LF page, Clock with its defaults', file: 'clock-lf.html', page: LF_PAGE, at: [3, 4],
            title: 'Caprello: Clock...', word: 'Clock', args: [] },
        { name: 'CRLF page, Color Fade with a text typed', file: 'fade-crlf.html', page: CRLF_PAGE, at: [4, 1],
            title: 'Caprello: Color Fade (Basic)...', word: 'ColorFade', args: ['txtText=Hello, "world"'],
            fill: async (wizard) => { await typeInto(wizard, 'txtText', 'Hello, "world"'); } },
        { name: 'CRLF page, Last Modified at once', file: 'modified-crlf.html', page: CRLF_PAGE, at: [2, 7],
            title: 'Caprello: Last Modified', word: 'LastModified', args: [], atOnce: true },
        // The setting caprello.output, and the choice in the panel.
        { name: 'the setting modern, Clock', file: 'clock-modern.html', page: LF_PAGE, at: [3, 4], output: 'modern',
            title: 'Caprello: Clock...', word: 'Clock', args: ['--modern'] },
        { name: 'the setting modern-shared, Clock', file: 'clock-shared.html', page: LF_PAGE, at: [3, 1], output: 'modern-shared',
            title: 'Caprello: Clock...', word: 'Clock', args: ['--shared-script'],
            // The snippet holds no script: the preview runs it with the shared script.
            fill: async () => {
                await workbench.waitFor('the preview to show the time', () => frameWith(workbench,
                    (text) => text.includes('before the snippet') && /\b\d{1,2}:\d\d:\d\d [AP]M\b/.test(text)), 20000);
            } },
        { name: 'the setting modern, Last Modified', file: 'modified-modern.html', page: CRLF_PAGE, at: [2, 7], output: 'modern',
            title: 'Caprello: Last Modified', word: 'LastModified', args: ['--modern'], atOnce: true },
        { name: 'the modern form chosen in the panel', file: 'clock-chosen.html', page: LF_PAGE, at: [4, 1],
            title: 'Caprello: Clock...', word: 'Clock', args: ['--modern'],
            fill: async (wizard) => {
                await (await wizard.waitForSelector('[data-control="outputForm"][value="modern"]', { visible: true })).click();
                await until('the modern form to be chosen', async () => (await chosenForm(wizard)) === 'modern', 5000);
            } },
    ];
    for (const row of inserts) {
        it(`inserts at the cursor byte for byte: ${row.name}`, async () => {
            if (row.output) await setOutput(workbench, row.output);
            try {
                await insertsAtTheCursor(row);
            } finally {
                if (row.output) await setOutput(workbench, undefined);
            }
        });
    }

    async function insertsAtTheCursor(row) {
        await workbench.open(row.file);
        await workbench.goTo(...row.at);
        const frames = workbench.countFrames();
        await workbench.command(row.title);
        if (row.atOnce) {
            await until('the snippet to go in', () => workbench.tabDirty(row.file));
            assert.equal(frames.stop(), 0, 'a command without a wizard opens no panel');
        } else {
            frames.stop();
            const wizard = await workbench.wizard();
            // The wizard opens with the setting's form chosen.
            if (row.output) assert.equal(await chosenForm(wizard), row.output);
            if (row.fill) await row.fill(wizard);
            await workbench.press(wizard, 'OK');
            await workbench.wizardGone();
        }
        const eol = row.page.includes('\r\n') ? '\r\n' : '\n';
        const lines = row.page.split(eol);
        const before = lines.slice(0, row.at[0] - 1).join(eol) + eol + lines[row.at[0] - 1].slice(0, row.at[1] - 1);
        const after = row.page.slice(before.length);
        const saved = await until('the snippet in the file', async () => {
            const text = (await workbench.save(row.file)).toString('utf8');
            return text !== row.page && text;
        });
        assert.ok(saved.startsWith(before) && saved.endsWith(after), JSON.stringify(saved));
        const inserted = saved.slice(before.length, saved.length - after.length);
        const id = snippetIdOf(inserted, row.word, row.args, eol);
        assert.equal(saved, before + expectedSnippet(row.word, row.args, id, eol) + after);
        await workbench.closeAll();
    }

    it('two cursors get two snippets, each with an id of its own, in one undo step', async () => {
        await workbench.open('two.html');
        await workbench.goTo(3, 1);
        await workbench.command('Add Cursor Below');
        await until('two cursors', () => workbench.page.evaluate(() =>
            /2 selections/.test(document.querySelector('.statusbar').textContent)), 20000);
        await workbench.command('Caprello: Clock...');
        const wizard = await workbench.wizard();
        await workbench.press(wizard, 'OK');
        await workbench.wizardGone();
        await until('the editor to change', async () => workbench.tabDirty('two.html'));
        const saved = (await workbench.save('two.html')).toString('utf8');
        const lines = LF_PAGE.split('\n');
        const head = lines.slice(0, 2).join('\n') + '\n';
        const first = saved.slice(head.length, saved.indexOf(lines[2]));
        const secondStart = head.length + first.length + lines[2].length + 1;
        const second = saved.slice(secondStart, saved.indexOf(lines[3], secondStart));
        const ids = [snippetIdOf(first, 'Clock', [], '\n'), snippetIdOf(second, 'Clock', [], '\n')];
        assert.notEqual(ids[0], ids[1], 'two snippets on one page share an id');
        const [one, two] = ids.map((id) => expectedSnippet('Clock', [], id, '\n'));
        assert.equal(saved, head + one + lines[2] + '\n' + two + lines.slice(3).join('\n'));
        // One undo takes both away.
        await workbench.focusEditor();
        await workbench.command('Undo');
        assert.equal((await workbench.save('two.html')).toString('utf8'), LF_PAGE);
        await workbench.closeAll();
    });

    it('Cancel, and closing the panel, leave the document unmodified', async () => {
        await workbench.open('cancel.html');
        await workbench.goTo(2, 3);
        for (const how of ['Cancel', 'close']) {
            await workbench.focusEditor();
            await workbench.command('Caprello: Color Fade (Basic)...');
            const wizard = await workbench.wizard();
            await typeInto(wizard, 'txtText', 'Not wanted');
            if (how === 'Cancel') await workbench.press(wizard, 'Cancel');
            else await workbench.command('View: Close Editor');
            await workbench.wizardGone();
            await sleep(500);
            assert.equal(await workbench.tabDirty('cancel.html'), false, how);
            assert.equal(fs.readFileSync(workbench.file('cancel.html'), 'utf8'), CRLF_PAGE);
        }
        await workbench.closeAll();
    });

    it('a refused OK shows the check\'s message in the panel and keeps every setting', async () => {
        await workbench.open('refused.html');
        await workbench.goTo(2, 1);
        await workbench.command('Caprello: Color Fade (Advanced)...');
        const wizard = await workbench.wizard();
        await chooseItem(wizard, 'cmbRedMethod', 2);
        await chooseItem(wizard, 'cmbGreenMethod', 1);
        await (await wizard.$('[data-control="optDark"]')).click();
        const settings = () => wizard.$$eval('[data-control]', (all) => all
            .filter((e) => e.matches('input, select, textarea'))
            .map((e) => `${e.getAttribute('data-control')}=${e.type === 'radio' || e.type === 'checkbox' ? e.checked
                : e.tagName === 'SELECT' ? e.selectedIndex : e.value}`));
        const chosen = await settings();
        for (const setting of ['cmbRedMethod=2', 'cmbGreenMethod=1', 'optDark=true']) {
            assert.ok(chosen.includes(setting), `${setting} in ${chosen}`);
        }
        await workbench.press(wizard, 'OK');
        const alert = await until('the check\'s message', () => wizard.$eval('[role="alert"]',
            (e) => e.textContent.trim()), 10000);
        assert.equal(alert, 'Please enter some text');
        assert.deepEqual(await settings(), chosen);
        assert.equal(await workbench.tabDirty('refused.html'), false);
        // The same panel goes on: a text, and OK inserts with every setting.
        await typeInto(wizard, 'txtText', 'Fading');
        await workbench.press(wizard, 'OK');
        await workbench.wizardGone();
        const saved = (await workbench.save('refused.html')).toString('utf8');
        const head = LF_PAGE.split('\n')[0] + '\n';
        const args = ['txtText=Fading', 'cmbRedMethod=#2', 'cmbGreenMethod=#1', 'optDark=1'];
        const inserted = saved.slice(head.length, saved.length - (LF_PAGE.length - head.length));
        assert.equal(saved, head + expectedSnippet('AdvancedColorFade', args,
            snippetIdOf(inserted, 'AdvancedColorFade', args, '\n'), '\n') + LF_PAGE.slice(head.length));
        await workbench.closeAll();
    });

    it('Edit Selected Snippet opens the snippet\'s wizard with its settings and OK replaces it', async () => {
        const eol = '\r\n';
        await workbench.open('edit.html');
        await workbench.command('Select All');
        await workbench.command('Caprello: Edit Selected Snippet');
        const wizard = await workbench.wizard();
        assert.equal(await wizard.$eval('[data-control="txtText"]', (e) => e.value), 'Old text');
        await typeInto(wizard, 'txtText', 'New text');
        await workbench.press(wizard, 'OK');
        await workbench.wizardGone();
        const saved = (await workbench.save('edit.html')).toString('utf8');
        const updated = expectedSnippet('ColorFade', ['txtText=New text', 'clrStartColor=#FF0000'], 4242, eol);
        assert.equal(saved, `<p>before</p>${eol}${updated}${eol}<p>after</p>${eol}`);
        await workbench.closeAll();
    });

    it('Edit Selected Snippet keeps a modern snippet modern with the setting classic', async () => {
        const eol = '\r\n';
        await setOutput(workbench, 'classic');
        try {
            await workbench.open('edit-modern.html');
            await workbench.command('Select All');
            await workbench.command('Caprello: Edit Selected Snippet');
            const wizard = await workbench.wizard();
            assert.equal(await chosenForm(wizard), 'modern');
            assert.equal(await wizard.$eval('[data-control="cmbFormat"]', (e) => e.selectedIndex), 1);
            await chooseItem(wizard, 'cmbFormat', 0);
            await workbench.press(wizard, 'OK');
            await workbench.wizardGone();
            const saved = (await workbench.save('edit-modern.html')).toString('utf8');
            const updated = expectedSnippet('Clock', ['--modern', 'cmbFormat=#0'], 4242, eol);
            assert.equal(saved, `<p>before</p>${eol}${updated}${eol}<p>after</p>${eol}`);
            await workbench.closeAll();
        } finally {
            await setOutput(workbench, undefined);
        }
    });

    it('Copy the Shared Script into the Workspace writes caprello-effects.js, and asks before replacing another', async () => {
        const shared = fs.readFileSync(path.join(programDir, 'caprello-effects.js'));
        const target = workbench.file('caprello-effects.js');
        const title = 'Caprello: Copy the Shared Script into the Workspace';
        const copied = () => fs.existsSync(target) && fs.readFileSync(target).equals(shared);
        await workbench.clearNotifications();
        await workbench.command(title);
        await workbench.waitFor('caprello-effects.js in the workspace', copied, 20000);
        await workbench.clearNotifications();
        // Another file of that name: Cancel keeps it, Replace puts the shared script in its place.
        const other = '// the author\'s own script\n';
        for (const [button, kept] of [['Cancel', true], ['Replace', false]]) {
            fs.writeFileSync(target, other);
            await workbench.command(title);
            const dialog = await workbench.waitFor('the question', () => workbench.page.$('.monaco-dialog-box'), 20000);
            assert.match(await dialog.evaluate((e) => e.textContent), /caprello-effects\.js in workspace differs from this version's shared script\. Replace it\?/);
            const pressed = await dialog.evaluateHandle((box, wanted) => [...box.querySelectorAll('.monaco-button')]
                .find((b) => b.textContent.trim() === wanted), button);
            await pressed.asElement().click();
            await until('the question to close', async () => !(await workbench.page.$('.monaco-dialog-box')), 10000);
            if (kept) {
                await sleep(500);
                assert.equal(fs.readFileSync(target, 'utf8'), other);
            } else {
                await workbench.waitFor('caprello-effects.js replaced', copied, 20000);
            }
        }
        await workbench.clearNotifications();
        fs.rmSync(target);
    });

    it('Edit Selected Snippet on a selection with no snippet says so and changes nothing', async () => {
        await workbench.open('plain.html');
        await workbench.command('Select All');
        await workbench.clearNotifications();
        const frames = workbench.countFrames();
        await workbench.command('Caprello: Edit Selected Snippet');
        await workbench.waitFor('the message', async () => (await workbench.notifications())
            .includes('Caprello: the selection holds no Caprello snippet.'), 20000);
        assert.equal(frames.stop(), 0, 'no wizard panel opens');
        assert.equal(await workbench.tabDirty('plain.html'), false);
        await workbench.clearNotifications();
        await workbench.closeAll();
    });

    it('OK in a read-only editor inserts nothing, says so and keeps the snippet on the clipboard', async () => {
        await workbench.open('readonly.html');
        await workbench.command('Caprello: Clock...');
        const wizard = await workbench.wizard();
        await workbench.focusEditor();
        await workbench.command('File: Set Active Editor Read-only in Session');
        await workbench.clearNotifications();
        await workbench.press(wizard, 'OK');
        await workbench.wizardGone();
        await workbench.waitFor('the message', async () => (await workbench.notifications())
            .includes('Caprello: readonly.html is read-only; the snippet is on the clipboard.'), 20000);
        assert.equal(await workbench.tabDirty('readonly.html'), false);
        const kept = await workbench.clipboard();
        assert.equal(kept, expectedSnippet('Clock', [], snippetIdOf(kept, 'Clock', [], '\n'), '\n'));
        // While the file stays read-only, the palette offers no wizard for it.
        await workbench.focusEditor();
        const offered = await workbench.paletteEntries('>Caprello: ');
        assert.ok(offered.includes('Caprello: Help'), `the palette lists ${JSON.stringify(offered)}`);
        assert.deepEqual(offered.filter((title) => !['Caprello: Help', 'Caprello: About',
            'Caprello: Copy the Shared Script into the Workspace'].includes(title)), []);
        await workbench.clearNotifications();
        await workbench.command('File: Set Active Editor Writeable in Session');
        await workbench.closeAll();
        assert.equal(fs.readFileSync(workbench.file('readonly.html'), 'utf8'), LF_PAGE);
    });

    it('a file closed and opened again while its wizard is open gets the snippet', async () => {
        await workbench.open('reopened.html');
        await workbench.goTo(3, 1);
        await workbench.command('Caprello: Clock...');
        const wizard = await workbench.wizard();
        await workbench.focusEditor();
        await workbench.command('View: Close Editor');
        await workbench.waitFor('the file to close', async () => !(await workbench.page.evaluate(() =>
            [...document.querySelectorAll('.tabs-container .tab')].some((t) => (t.getAttribute('aria-label') || '').startsWith('reopened.html')))), 10000);
        await sleep(1000);
        await workbench.open('reopened.html');
        // The file may open in the wizard's group, over it: its tab brings the wizard back.
        const tab = await workbench.page.evaluateHandle(() => [...document.querySelectorAll('.tabs-container .tab')]
            .find((t) => (t.getAttribute('aria-label') || '').startsWith('Clock - Caprello')));
        await tab.asElement().click();
        await workbench.press(wizard, 'OK');
        await workbench.wizardGone();
        const saved = (await workbench.save('reopened.html')).toString('utf8');
        const head = LF_PAGE.split('\n').slice(0, 2).join('\n') + '\n';
        const inserted = saved.slice(head.length, saved.length - (LF_PAGE.length - head.length));
        assert.equal(saved, head + expectedSnippet('Clock', [], snippetIdOf(inserted, 'Clock', [], '\n'), '\n') + LF_PAGE.slice(head.length));
        await workbench.closeAll();
    });

    it('keyboard only: a field has the focus, Enter presses OK, Escape Cancel, the editor has the keyboard after', async () => {
        const { page } = workbench;
        const editorHasKeyboard = () => page.evaluate(() => !!document.activeElement && !!document.activeElement.closest('.monaco-editor'));
        const fieldWithFocus = (wizard) => until('a field of the wizard to have the focus', () => evaluateWithin(wizard, 2000,
            () => (document.hasFocus() && document.activeElement && document.activeElement.dataset.control) || ''), 20000);
        await workbench.open('keys.html');
        await workbench.goTo(3, 1);
        await workbench.command('Caprello: Current Time...');
        let wizard = await workbench.wizard();
        assert.equal(await fieldWithFocus(wizard), 'cmbFormat');
        await page.keyboard.press('ArrowDown');
        await page.keyboard.press('Enter');
        await workbench.wizardGone();
        await until('the editor to have the keyboard after OK', editorHasKeyboard, 10000);

        await workbench.command('Caprello: Clock...');
        wizard = await workbench.wizard();
        await fieldWithFocus(wizard);
        await page.keyboard.press('Escape');
        await workbench.wizardGone();
        await until('the editor to have the keyboard after Cancel', editorHasKeyboard, 10000);

        // A command given while a wizard has the keyboard works on the wizard's file.
        await workbench.command('Caprello: Clock...');
        wizard = await workbench.wizard();
        await fieldWithFocus(wizard);
        await workbench.clearNotifications();
        await workbench.command('Caprello: Last Modified');
        await until('Last Modified to go in', () => workbench.tabDirty('keys.html'), 10000);
        assert.deepEqual((await workbench.notifications()).filter((m) => m.startsWith('Caprello:')), []);
        await workbench.press(wizard, 'Cancel');
        await workbench.wizardGone();

        const saved = (await workbench.save('keys.html')).toString('utf8');
        const head = LF_PAGE.split('\n').slice(0, 2).join('\n') + '\n';
        const time = expectedSnippet('CurrentTime', ['cmbFormat=#1'], 4242, '\n');
        const modified = expectedSnippet('LastModified', [], 4242, '\n');
        const inserted = saved.slice(head.length, saved.length - (LF_PAGE.length - head.length));
        // The cursor stood after the first snippet when Last Modified went in.
        const timeId = snippetIdOf(inserted.slice(0, time.length), 'CurrentTime', ['cmbFormat=#1'], '\n');
        assert.equal(inserted, expectedSnippet('CurrentTime', ['cmbFormat=#1'], timeId, '\n') + modified);
        await workbench.closeAll();
    });

    it('text typed in the document while the wizard is open moves the insertion place along', async () => {
        await workbench.open('moved.html');
        await workbench.goTo(4, 1);
        await workbench.command('Caprello: Clock...');
        const wizard = await workbench.wizard();
        await workbench.focusEditor();
        await workbench.goTo(1, 1);
        await workbench.page.keyboard.type('Typed meanwhile');
        await workbench.page.keyboard.press('Enter');
        await workbench.press(wizard, 'OK');
        await workbench.wizardGone();
        const saved = (await workbench.save('moved.html')).toString('utf8');
        const lines = ['Typed meanwhile', ...LF_PAGE.split('\n')];
        const head = lines.slice(0, 4).join('\n') + '\n';
        const tail = lines.slice(4).join('\n');
        const inserted = saved.slice(head.length, saved.length - tail.length);
        assert.equal(saved, head + expectedSnippet('Clock', [], snippetIdOf(inserted, 'Clock', [], '\n'), '\n') + tail);
        await workbench.closeAll();
    });

    it('the live preview beside the wizard runs the snippet, reaches no other site and closes with the wizard', async () => {
        await workbench.open('date.html');
        await workbench.command('Caprello: Current Date...');
        const wizard = await workbench.wizard();
        await chooseItem(wizard, 'cmbFormat', 3);
        const preview = await workbench.waitFor('the preview to show the date', () => frameWith(workbench,
            (text) => text.includes('before the snippet') && text.split(/\s+/).includes(PINNED_SHORT_DATE)), 20000);
        assert.equal(await preview.$eval('meta[http-equiv="Content-Security-Policy"]', (e) => e.content),
            "default-src 'none'; script-src 'unsafe-inline' 'unsafe-eval'; style-src 'unsafe-inline'; img-src data:");
        const site = await otherSite();
        try {
            assert.equal(await fetchFrom(preview, site.url), 'failed');
            assert.equal(site.hits, 0);
        } finally {
            await site.close();
        }
        assert.equal(await workbench.tabDirty('date.html'), false);
        await workbench.press(wizard, 'Cancel');
        await workbench.wizardGone();
        await workbench.waitFor('the preview to close', async () => !(await frameWith(workbench,
            (text) => text.includes('before the snippet'))), 10000);
        assert.equal(await workbench.tabDirty('date.html'), false);
        await workbench.closeAll();
    });

    it('the wizard panel runs only the extension\'s own files and reaches no other site', async () => {
        await workbench.open('policy.html');
        await workbench.command('Caprello: Clock...');
        const wizard = await workbench.wizard();
        const policy = await wizard.$eval('meta[http-equiv="Content-Security-Policy"]', (e) => e.content);
        const rules = Object.fromEntries(policy.split(';').map((r) => r.trim().split(/\s+/)).map(([name, ...v]) => [name, v]));
        assert.deepEqual(rules['default-src'], ["'none'"], policy);
        assert.ok(!rules['connect-src'], policy);
        const own = rules['script-src'].filter((source) => source !== "'wasm-unsafe-eval'");
        for (const source of own) assert.ok(!/^'unsafe-|^\*$|^https?:$|^data:$/.test(source), policy);
        // Every script file of the page is one of the extension's own (VS Code's own script
        // that gives the page its messages is written into the page, not loaded).
        const scripts = await wizard.$$eval('script[src]', (all) => all.map((e) => e.src));
        assert.ok(scripts.length > 0 && scripts.every((src) => /\/extensions\/caprello\.caprello-[^/]+\//.test(decodeURIComponent(src))), scripts.join('\n'));
        const site = await otherSite();
        try {
            assert.equal(await fetchFrom(wizard, site.url), 'failed');
            assert.equal(site.hits, 0);
        } finally {
            await site.close();
        }
        await workbench.press(wizard, 'Cancel');
        await workbench.wizardGone();
        await workbench.closeAll();
    });

    it('the editor\'s context menu has a Caprello submenu with the commands for an HTML file', async () => {
        const { page } = workbench;
        await workbench.open('menu.html');
        const lines = await page.waitForSelector('.part.editor .monaco-editor .view-lines', { visible: true });
        await lines.click({ button: 'right' });
        const item = (label) => workbench.waitFor(`the context menu item ${label}`, () => page.evaluateHandle((wanted) => {
            const menus = [document, ...[...document.querySelectorAll('.shadow-root-host')].map((h) => h.shadowRoot)];
            for (const root of menus) {
                for (const e of root.querySelectorAll('.monaco-menu .action-label')) {
                    if (e.textContent.trim() === wanted) return e;
                }
            }
            return null;
        }, label).then((h) => (h.asElement() ? h : null)), 10000);
        await (await item('Caprello')).hover();
        await item('Clock...');
        const submenu = await page.evaluate(() => {
            const menus = [document, ...[...document.querySelectorAll('.shadow-root-host')].map((h) => h.shadowRoot)];
            const all = menus.flatMap((root) => [...root.querySelectorAll('.monaco-menu')]);
            // The submenu is drawn inside the menu that holds it: the last menu with Clock is it.
            const holding = all.filter((m) => [...m.querySelectorAll('.action-label')].some((e) => e.textContent.trim() === 'Clock...')).pop();
            return [...holding.querySelectorAll('.action-label')].map((e) => e.textContent.trim()).filter(Boolean);
        });
        assert.deepEqual(submenu, [...SNIPPET_COMMANDS, 'Edit Selected Snippet', 'Help', 'About']);
        await page.keyboard.press('Escape');
        await page.keyboard.press('Escape');
        await workbench.closeAll();
    });

    // Last of the cases in the workbench: once a page without scripts has been open, puppeteer's
    // calls on the workbench's elements may go unanswered.
    it('Help in the wizard opens its help page', async () => {
        await workbench.open('help.html');
        await workbench.command('Caprello: Clock...');
        const wizard = await workbench.wizard();
        const pages = (await workbench.page.browser().pages()).length;
        await (await wizard.waitForSelector('[data-action="help"]', { visible: true })).click();
        await workbench.waitFor('the Clock help page', async () => {
            const tab = await workbench.page.evaluate(() => [...document.querySelectorAll('.tabs-container .tab')]
                .some((t) => (t.getAttribute('aria-label') || '').startsWith('Caprello Help')));
            if (!tab) return false;
            // The help page runs no script, so it is read from the webview's frame around it.
            for (const frame of workbench.page.frames().filter((f) => /\/pre\/index\.html/.test(f.url()))) {
                const text = await evaluateWithin(frame, 2000, () => {
                    const inner = document.getElementById('active-frame');
                    return inner && inner.contentDocument && inner.contentDocument.body ? inner.contentDocument.body.innerText : '';
                });
                if (text && /^Clock\b/.test(text.trim())) return true;
            }
            return false;
        }, 20000);
        assert.equal((await workbench.page.browser().pages()).length, pages, 'Help opened a browser tab');
        // A link to another help page opens it in the same panel, not in a browser tab.
        const clockPage = await workbench.waitFor('the help page\'s own frame', () => helpFrame(/^Clock\b/), 10000);
        const link = await (await clockPage.$('a[href="CurrentTime.htm"]')).boundingBox();
        await workbench.page.mouse.click(link.x + link.width / 2, link.y + link.height / 2);
        await workbench.waitFor('the Current Time help page in the panel', () => helpFrame(/^Current Time\b/), 20000);
        assert.equal((await workbench.page.browser().pages()).length, pages, 'a browser tab opened');
        await workbench.closeAll();
    });

    // The frame of the help panel's page whose text starts as `title` says.
    async function helpFrame(title) {
        for (const frame of workbench.page.frames()) {
            const text = await evaluateWithin(frame, 2000, () => {
                const heading = document.querySelector('link[href$="help.css"]') && document.querySelector('h1');
                return heading ? heading.textContent : '';
            });
            if (text && title.test(text.trim())) return frame;
        }
        return null;
    }

    // The smallest contrast of a text against what is behind it, over every text of a frame.
    function lowestContrast(frame) {
        return frame.evaluate(() => {
            const parse = (c) => { const m = c.match(/[\d.]+/g) || []; return m.map(Number); };
            const luminance = ([r, g, b]) => {
                const f = (v) => { v /= 255; return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; };
                return 0.2126 * f(r) + 0.7152 * f(g) + 0.0722 * f(b);
            };
            const behind = (e) => {
                for (let at = e; at; at = at.parentElement) {
                    const c = parse(getComputedStyle(at).backgroundColor);
                    if (c.length === 3 || (c.length === 4 && c[3] > 0.5)) return c.slice(0, 3);
                }
                return parse(getComputedStyle(document.documentElement).backgroundColor).slice(0, 3);
            };
            let lowest = { ratio: Infinity, what: '' };
            for (const e of document.body.querySelectorAll('*')) {
                const own = [...e.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim()) || ['INPUT', 'SELECT', 'TEXTAREA', 'BUTTON'].includes(e.tagName);
                if (!own || !e.getClientRects().length || getComputedStyle(e).visibility === 'hidden') continue;
                const [a, b] = [luminance(parse(getComputedStyle(e).color)), luminance(behind(e))];
                const ratio = (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
                if (ratio < lowest.ratio) lowest = { ratio, what: `${e.tagName} "${(e.textContent || e.value || '').trim().slice(0, 30)}" ${getComputedStyle(e).color} on ${behind(e)}` };
            }
            return lowest;
        });
    }

    for (const theme of ['Light Modern', 'Dark Modern', 'Dark High Contrast', 'Light High Contrast']) {
        it(`the wizard, its preview and its help are readable in the theme ${theme}`, async () => {
            await workbench.command('Preferences: Color Theme', { asks: true });
            await workbench.page.keyboard.type(theme);
            await sleep(500);
            await workbench.page.keyboard.press('Enter');
            await until('the theme to apply', async () => !(await workbench.quickInputShown()), 10000);
            await workbench.open('help.html');
            await workbench.command('Caprello: Clock...');
            const wizard = await workbench.wizard();
            const themed = (frame) => frame.evaluate(() => {
                const probe = document.createElement('div');
                probe.style.background = 'var(--vscode-editor-background)';
                document.body.appendChild(probe);
                const wanted = getComputedStyle(probe).backgroundColor;
                probe.remove();
                const shown = getComputedStyle(document.body).backgroundColor;
                const page = getComputedStyle(document.documentElement).backgroundColor;
                return [wanted, shown === 'rgba(0, 0, 0, 0)' ? page : shown];
            });
            const [editorBackground, wizardBackground] = await themed(wizard);
            assert.equal(wizardBackground, editorBackground, 'the wizard has the editor\'s background');
            const inWizard = await lowestContrast(wizard);
            assert.ok(inWizard.ratio >= 4.5, `the wizard: ${inWizard.ratio.toFixed(2)}:1 for ${inWizard.what}`);
            const preview = await workbench.waitFor('the preview', () => frameWith(workbench, (text) => text.includes('before the snippet')), 20000);
            const previewBackground = await until('the preview to take the theme', async () => {
                const [, shown] = await themed(preview);
                return shown === editorBackground && shown;
            }, 5000).catch(async () => (await themed(preview))[1]);
            assert.equal(previewBackground, editorBackground, 'the preview has the editor\'s background');
            const inPreview = await lowestContrast(preview);
            assert.ok(inPreview.ratio >= 4.5, `the preview: ${inPreview.ratio.toFixed(2)}:1 for ${inPreview.what}`);
            await (await wizard.waitForSelector('[data-action="help"]', { visible: true })).click();
            const help = await workbench.waitFor('the Clock help page', () => helpFrame(/^Clock\b/), 20000);
            // The theme's colours reach a page just after it is shown.
            const helpBackground = await until('the help page to take the theme', async () => {
                const [, shown] = await themed(help);
                return shown === editorBackground && shown;
            }, 5000).catch(async () => (await themed(help))[1]);
            assert.equal(helpBackground, editorBackground, 'the help page has the editor\'s background');
            const inHelp = await lowestContrast(help);
            assert.ok(inHelp.ratio >= 4.5, `the help page: ${inHelp.ratio.toFixed(2)}:1 for ${inHelp.what}`);
            await workbench.closeAll();
        });
    }

    it('caprello-editors removes the extension again', async () => {
        const remove = caprelloEditors(workbench, 'remove', 'vscode');
        assert.equal(remove.stdout, 'vscode: not installed\n', remove.stderr);
        assert.equal(remove.status, 0);
        assert.equal(caprelloEditors(workbench, 'status', 'vscode').stdout, 'vscode: not installed\n');
    });
});

// Chooses item `index` of the wizard's drop-down list `name`.
async function chooseItem(wizard, name, index) {
    const selector = `[data-control="${name}"]`;
    const value = await wizard.$eval(selector, (e, i) => e.options[i].value, index);
    await wizard.select(selector, value);
    assert.equal(await wizard.$eval(selector, (e) => e.selectedIndex), index);
}

// Types `text` into the wizard's control `name` on the keyboard, replacing what it held.
async function typeInto(wizard, name, text) {
    const field = await wizard.waitForSelector(`[data-control="${name}"]`, { visible: true });
    await field.click({ count: 3 });
    await field.evaluate((e) => e.select && e.select());
    await field.type(text);
    await until(`${name} to read ${text}`, () => field.evaluate((e, t) => e.value === t, text), 5000);
}
