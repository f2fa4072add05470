// A real VS Code for the extension's tests: code-server on 127.0.0.1 with all its state in a
// temporary folder, driven through Debian's Chromium with puppeteer-core, as a user would:
// the command palette, the keyboard, clicks in the wizard panel.
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { pinClock } = require('../support/pinned-clock.cjs');

const CHROMIUM = '/usr/bin/chromium';

function sleep(ms) {
    return new Promise((resolve) => setTimeout(resolve, ms));
}

// Polls `probe` until it returns something true, and returns that; fails with `what` after
// `ms` milliseconds, or at once when `probe` throws an error made by `stop`.
async function until(what, probe, ms = 30000) {
    const end = Date.now() + ms;
    let last;
    for (;;) {
        try {
            const value = await probe();
            if (value) return value;
        } catch (error) {
            if (error.stop) throw error;
            last = error;
        }
        if (Date.now() > end) throw new Error(`timed out waiting for ${what}${last ? `: ${last.message}` : ''}`);
        await sleep(200);
    }
}

// frame.evaluate that gives up after `ms` (a frame busy compiling its module, or gone, does
// not answer), answering undefined.
function evaluateWithin(frame, ms, fn, ...args) {
    return Promise.race([frame.evaluate(fn, ...args).catch(() => undefined), sleep(ms).then(() => undefined)]);
}

// An error that ends `until` at once.
function stop(message) {
    return Object.assign(new Error(message), { stop: true });
}

function freePort() {
    return new Promise((resolve, reject) => {
        const server = net.createServer();
        server.on('error', reject);
        server.listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
    });
}

// A process in a process group of its own, its output kept in a log file.
function startGroup(command, args, options, log) {
    const out = fs.openSync(log, 'a');
    const child = spawn(command, args, { ...options, detached: true, stdio: ['ignore', out, out] });
    fs.closeSync(out);
    return child;
}

async function stopGroup(child) {
    if (!child || child.exitCode !== null || child.signalCode !== null) return;
    const gone = new Promise((resolve) => child.once('exit', resolve));
    try { process.kill(-child.pid, 'SIGTERM'); } catch (e) { return; }
    const killed = await Promise.race([gone.then(() => true), sleep(5000).then(() => false)]);
    if (!killed) {
        try { process.kill(-child.pid, 'SIGKILL'); } catch (e) { /* already gone */ }
        await gone;
    }
}

class Workbench {
    // `codeServer`: the command that runs code-server with this workbench's user data and
    // extensions folders (a script made by `writeCommand`).
    constructor(root) {
        this.root = root;
        this.userData = path.join(root, 'user-data');
        this.extensions = path.join(root, 'extensions');
        this.workspace = path.join(root, 'workspace');
        this.bin = path.join(root, 'bin');
        this.log = path.join(root, 'code-server.log');
        for (const dir of [this.userData, this.extensions, this.workspace, this.bin, path.join(this.userData, 'User')]) {
            fs.mkdirSync(dir, { recursive: true });
        }
        // Nothing on screen but the editor: no welcome page, tips or trust questions.
        fs.writeFileSync(path.join(this.userData, 'User', 'settings.json'), JSON.stringify({
            'workbench.startupEditor': 'none',
            'workbench.tips.enabled': false,
            'workbench.enableExperiments': false,
            'security.workspace.trust.enabled': false,
            'telemetry.telemetryLevel': 'off',
            'extensions.autoCheckUpdates': false,
            'extensions.autoUpdate': false,
            'extensions.ignoreRecommendations': true,
            'update.mode': 'none',
            'files.autoSave': 'off',
            'workbench.editor.enablePreview': false,
            'editor.accessibilitySupport': 'off',
            'workbench.secondarySideBar.defaultVisibility': 'hidden',
            'chat.disableAIFeatures': true,
            'chat.commandCenter.enabled': false,
        }, null, 2));
    }

    // Writes bin/code-server: the given node and code-server entry with this workbench's
    // folders, so that `caprello-editors` finds it on PATH as a user's code-server.
    writeCommand(node, entry) {
        const file = path.join(this.bin, 'code-server');
        const quote = (s) => `'${String(s).replace(/'/g, "'\\''")}'`;
        fs.writeFileSync(file, `#!/bin/sh\nexec ${quote(node)} ${quote(entry)} --user-data-dir ${quote(this.userData)} `
            + `--extensions-dir ${quote(this.extensions)} "$@"\n`, { mode: 0o755 });
        this.commandFile = file;
        return file;
    }

    async start() {
        this.port = await freePort();
        this.server = startGroup(this.commandFile, [
            '--bind-addr', `127.0.0.1:${this.port}`, '--auth', 'none', '--disable-telemetry',
            '--disable-update-check', '--disable-workspace-trust', '--disable-getting-started-override',
            '--ignore-last-opened', this.workspace,
        ], { env: { ...process.env, HOME: this.root } }, this.log);
        // Should this process be stopped (a test runner's time limit), code-server goes too.
        const server = this.server;
        const end = () => { try { process.kill(-server.pid, 'SIGKILL'); } catch (e) { /* gone */ } };
        process.once('exit', end);
        for (const signal of ['SIGTERM', 'SIGINT', 'SIGHUP']) process.once(signal, () => { end(); process.exit(1); });
        const exited = new Promise((resolve) => this.server.once('exit', (code) => resolve(code)));
        const url = `http://127.0.0.1:${this.port}/`;
        await Promise.race([
            until('code-server to answer', async () => (await fetch(`${url}healthz`)).ok, 120000),
            exited.then((code) => { throw new Error(`code-server ended with ${code}:\n${this.tail()}`); }),
        ]);
        this.browser = await puppeteer.launch({
            executablePath: CHROMIUM,
            headless: true,
            // A call that gets no answer fails soon, not after puppeteer's three minutes.
            protocolTimeout: 30000,
            args: ['--no-sandbox', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--no-first-run', '--disable-dev-shm-usage', '--window-size=1400,900'],
            defaultViewport: { width: 1400, height: 900 },
        });
        // The clipboard, as a user's browser lets the workbench use it.
        await this.browser.defaultBrowserContext().overridePermissions(url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
        this.page = await this.browser.newPage();
        this.page.on('pageerror', () => {});
        // The workbench, its panels and the snippets they run see the same day, whatever today is.
        await pinClock(this.page);
        await this.page.goto(`${url}?folder=${encodeURIComponent(this.workspace)}`, { waitUntil: 'domcontentloaded', timeout: 120000 });
        await this.page.waitForSelector('.monaco-workbench .part.editor', { timeout: 120000 });
        await this.page.waitForSelector('.explorer-folders-view', { timeout: 120000 });
    }

    tail() {
        try {
            return fs.readFileSync(this.log, 'utf8').split('\n').slice(-30).join('\n');
        } catch (e) {
            return '';
        }
    }

    async stop() {
        if (this.browser) await this.browser.close().catch(() => {});
        this.browser = undefined;
        await stopGroup(this.server);
        this.server = undefined;
    }

    file(name) {
        return path.join(this.workspace, name);
    }

    // ---- the workbench, through the keyboard and the command palette ----

    // True while a quick input (the palette, Go to Line) is on screen; it stays there a moment
    // after it gave the keyboard back.
    quickInputShown() {
        return this.page.evaluate(() => [...document.querySelectorAll('.quick-input-widget')]
            .some((w) => w.style.display !== 'none' && w.offsetParent !== null));
    }

    async palette(text) {
        const { page } = this;
        // Escape only closes a quick input that has the keyboard: in the editor it would drop
        // the selection and the cursors but the first.
        const open = await page.evaluate(() => !!document.activeElement && !!document.activeElement.closest('.quick-input-widget'));
        if (open) await page.keyboard.press('Escape');
        await until('the quick input to close', async () => !(await this.quickInputShown()), 5000);
        await page.keyboard.press('F1');
        const input = await this.waitFor('the command palette', () => page.$('.quick-input-widget:not([style*="display: none"]) input'), 20000);
        await input.evaluate((e) => { e.value = ''; });
        await page.keyboard.type(text);
        return input;
    }

    // The titles the palette lists for `text` (the palette is closed again).
    async paletteEntries(text) {
        await this.palette(text);
        await sleep(500);
        const titles = await this.page.evaluate(() => [...document.querySelectorAll('.quick-input-list .monaco-list-row')]
            .map((r) => (r.getAttribute('aria-label') || '').split(',')[0].trim()));
        await this.page.keyboard.press('Escape');
        await until('the palette to close', async () => !(await this.quickInputShown()), 10000);
        return titles;
    }

    // Runs the command whose palette entry is `title` (exactly), moving down the list to it,
    // and waits for the palette to go (`asks`: the command asks on in a quick input of its own).
    async command(title, { asks = false } = {}) {
        const { page } = this;
        await this.palette(`>${title}`);
        await until(`the palette entry "${title}"`, async () => {
            const where = await page.evaluate((wanted) => {
                const rows = [...document.querySelectorAll('.quick-input-list .monaco-list-row')];
                const label = (r) => (r.getAttribute('aria-label') || '').split(',')[0].trim();
                const focused = rows.find((r) => r.classList.contains('focused'));
                if (focused && label(focused) === wanted) return 'here';
                return rows.some((r) => label(r) === wanted) ? 'below' : 'none';
            }, title);
            if (where === 'below') await page.keyboard.press('ArrowDown');
            return where === 'here';
        }, 20000);
        await page.keyboard.press('Enter');
        if (!asks) await until(`the palette to close after "${title}"`, async () => !(await this.quickInputShown()), 10000);
    }

    // Opens a workspace file in an editor and gives it the keyboard.
    async open(name) {
        const { page } = this;
        await page.keyboard.press('Escape');
        const row = await this.waitFor(`${name} in the explorer`, () =>
            page.$(`.explorer-folders-view .monaco-list-row[aria-label="${name}"]`), 90000);
        await row.click();
        await this.waitFor(`${name} in an editor`, () => page.evaluate((wanted) => {
            const tab = document.querySelector('.tabs-container .tab.active');
            return tab && (tab.getAttribute('aria-label') || '').startsWith(wanted);
        }, name));
        await this.focusEditor();
    }

    // Clicks into the text editor (the first one on screen).
    async focusEditor() {
        // Escape closes a quick input that has the keyboard; in a wizard it would press Cancel.
        const open = await this.page.evaluate(() => !!document.activeElement && !!document.activeElement.closest('.quick-input-widget'));
        if (open) await this.page.keyboard.press('Escape');
        const lines = await this.page.waitForSelector('.part.editor .monaco-editor .view-lines', { visible: true, timeout: 60000 });
        await lines.click();
        await until('the editor to have the keyboard', () => this.page.evaluate(() =>
            !!document.activeElement && !!document.activeElement.closest('.monaco-editor')));
    }

    // Puts the cursor on line `line`, column `column` (1-based).
    async goTo(line, column) {
        await this.command('Go to Line/Column...', { asks: true });
        await this.page.keyboard.type(`${line}:${column}`);
        await this.page.keyboard.press('Enter');
        await until('Go to Line to close', async () => !(await this.quickInputShown()), 10000);
        await until('the cursor to move', () => this.page.evaluate(() =>
            !!document.activeElement && !!document.activeElement.closest('.monaco-editor')));
    }

    async tabDirty(name) {
        return this.page.evaluate((wanted) => {
            const tab = [...document.querySelectorAll('.tabs-container .tab')]
                .find((t) => (t.getAttribute('aria-label') || '').startsWith(wanted));
            if (!tab) throw new Error(`no tab for ${wanted}`);
            return tab.classList.contains('dirty');
        }, name);
    }

    // Saves the active editor and returns its file's bytes.
    // An edit that lands while the save runs (a snippet inserted at once, without a wizard)
    // leaves the document changed after it: then it is saved again.
    async save(name) {
        for (let attempt = 1; ; attempt++) {
            await this.focusEditor();
            await this.command('File: Save');
            try {
                await until(`${name} to be saved`, async () => !(await this.tabDirty(name)), 10000);
                return fs.readFileSync(this.file(name));
            } catch (error) {
                if (attempt === 3) {
                    error.message += `\n  on screen:\n${await this.seen('the save')}`;
                    throw error;
                }
            }
        }
    }

    async closeAll() {
        await this.command('View: Revert and Close Editor').catch(() => {});
        await this.command('View: Close All Editors');
        await sleep(300);
    }

    // ---- what went wrong ----

    // What the workbench shows, for a failure's message: the tabs, the notifications, the
    // selection in the status bar, an open quick input, and each frame's page. A screenshot
    // goes to the test output folder (CAPRELLO_TEST_OUTPUT) when there is one.
    async seen(what) {
        const { page } = this;
        const lines = [];
        try {
            const shown = await Promise.race([page.evaluate(() => {
                const text = (e) => (e ? e.textContent.replace(/\s+/g, ' ').trim() : '');
                const tabs = [...document.querySelectorAll('.tabs-container .tab')]
                    .map((t) => (t.classList.contains('active') ? '*' : '') + (t.getAttribute('aria-label') || '').split(',')[0]);
                const selection = [...document.querySelectorAll('.statusbar-item')].map(text)
                    .filter((t) => /^Ln \d+|selected|selections/.test(t));
                const notifications = [...document.querySelectorAll('.notification-list-item-message')].map(text);
                const quick = document.querySelector('.quick-input-widget');
                const quickOpen = quick && quick.style.display !== 'none' && quick.offsetParent !== null;
                const focused = document.activeElement ? `${document.activeElement.tagName}.${document.activeElement.className}` : '';
                return { tabs, selection, notifications, quick: quickOpen ? text(quick).slice(0, 200) : '', focused };
            }), sleep(5000).then(() => null)]);
            if (shown) {
                lines.push(`tabs: ${shown.tabs.join(' | ') || '(none)'}`,
                    `status bar: ${shown.selection.join(' | ') || '(no cursor)'}`,
                    `notifications: ${shown.notifications.join(' | ') || '(none)'}`,
                    `keyboard focus: ${shown.focused.slice(0, 120)}`);
                if (shown.quick) lines.push(`quick input open: ${shown.quick}`);
            } else {
                lines.push('the workbench page does not answer');
            }
            for (const frame of page.frames()) {
                if (frame === page.mainFrame()) continue;
                const state = await evaluateWithin(frame, 2000, () => `${document.readyState} ${document.title || ''} `
                    + `${(document.body && document.body.dataset.ready) || ''} ${document.body ? document.body.textContent.replace(/\s+/g, ' ').trim().slice(0, 100) : ''}`);
                lines.push(`frame ${frame.url().replace(/\?.*/, '').slice(0, 100)}: ${state === undefined ? '(busy or gone)' : state}`);
            }
            const out = process.env.CAPRELLO_TEST_OUTPUT;
            if (out) {
                const file = path.join(out, `vscode-${String(what).replace(/[^A-Za-z0-9]+/g, '-').slice(0, 60)}.png`);
                fs.mkdirSync(out, { recursive: true });
                await Promise.race([page.screenshot({ path: file }), sleep(10000)]);
                lines.push(`screenshot: ${file}`);
            }
        } catch (error) {
            lines.push(`(could not look: ${error.message})`);
        }
        const log = this.tail().split('\n').filter((l) => /error|fail|exception/i.test(l)).slice(-5);
        if (log.length) lines.push('code-server log:', ...log);
        return lines.map((l) => `    ${l}`).join('\n');
    }

    // `until`, failing with what the workbench showed at the time.
    async waitFor(what, probe, ms) {
        try {
            return await until(what, probe, ms);
        } catch (error) {
            if (error.stop) error.message = `no ${what}: ${error.message}`;
            error.message += `\n  on screen:\n${await this.seen(what)}`;
            throw error;
        }
    }

    // ---- the wizard panel ----

    // The frame that holds the Caprello wizard once it is usable (`ready` set by the panel).
    // A Caprello message instead of the panel ends the wait at once.
    async wizard(ms = 60000) {
        return this.waitFor('the Caprello wizard panel', async () => {
            const said = (await this.notifications()).filter((m) => m.startsWith('Caprello:'));
            if (said.length) throw stop(`Caprello said instead of opening it: ${said.join(' | ')}`);
            for (const frame of this.page.frames()) {
                const ready = await evaluateWithin(frame, 3000, () => {
                    const root = document.getElementById('caprello-wizard');
                    return root && document.body.dataset.ready ? document.body.dataset.ready : '';
                });
                if (ready) return frame;
            }
            return null;
        }, ms);
    }

    async wizardGone(ms = 20000) {
        await until('the wizard panel to close', async () => {
            for (const frame of this.page.frames()) {
                const there = await evaluateWithin(frame, 3000, () => !!document.getElementById('caprello-wizard'));
                if (there) return false;
            }
            return true;
        }, ms);
    }

    // Clicks the wizard's button with the text `text`.
    async press(frame, text) {
        const button = await until(`the button ${text}`, () => frame.evaluateHandle((wanted) =>
            [...document.querySelectorAll('button, input[type=button], input[type=submit]')]
                .find((b) => (b.textContent || b.value || '').replace(/&/g, '').trim() === wanted) || null, text)
            .then((h) => (h.asElement() ? h : null)));
        await button.click();
    }

    // Counts the frames (a panel is one) that the page attaches from now on; `stop()` ends the
    // count and gives it.
    countFrames() {
        let attached = 0;
        const count = () => { attached += 1; };
        this.page.on('frameattached', count);
        return { stop: () => { this.page.off('frameattached', count); return attached; } };
    }

    // The text on the clipboard.
    async clipboard() {
        return this.page.evaluate(() => navigator.clipboard.readText());
    }

    // The message box texts VS Code shows (notifications).
    async notifications() {
        return this.page.evaluate(() => [...document.querySelectorAll('.notification-toast .notification-list-item-message')]
            .map((e) => e.textContent));
    }

    async clearNotifications() {
        await this.command('Notifications: Clear All Notifications').catch(() => {});
    }
}

function temporaryFolder(prefix) {
    return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

module.exports = { Workbench, until, stop, sleep, temporaryFolder, stopGroup, evaluateWithin };
