// The figures of bench/vscode: from pressing Enter on a wizard's palette command to the wizard
// usable in its panel, against the same for an empty webview panel of the same size; medians
// of RUNS each, taken in turns, and their ratio.
//   node bench/vscode_panel.js PROGRAM_DIR YARDSTICK_VSIX RUNS
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { Workbench, until, sleep, temporaryFolder } = require('../tests/vscode/workbench');

const [programDir, yardstick, runsText] = process.argv.slice(2);
const runs = Number(runsText || 10);
const median = (list) => {
    const s = [...list].sort((a, b) => a - b);
    return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// Polls every 20 ms for a frame whose body matches `probe`. The frames are asked at once, not
// in turn: a frame still loading (the live preview's panel, which opens as the wizard becomes
// usable) answers only once it has loaded, and must not hold up the answer of the others.
function frameAnswering(frames, probe) {
    return new Promise((resolve) => {
        let left = frames.length;
        const no = () => { if (--left === 0) resolve(null); };
        for (const frame of frames) {
            frame.evaluate(probe).then((yes) => (yes ? resolve(frame) : no()), no);
        }
        setTimeout(() => resolve(null), 100);
        if (!left) resolve(null);
    });
}

async function frameWith(workbench, probe) {
    for (;;) {
        const frame = await frameAnswering(workbench.page.frames(), probe);
        if (frame) return frame;
        await sleep(20);
    }
}

async function timed(workbench, title, probe) {
    await workbench.palette(`>${title}`);
    await until(`the palette entry "${title}"`, () => workbench.page.evaluate((wanted) => {
        const row = document.querySelector('.quick-input-list .monaco-list-row.focused');
        return row && (row.getAttribute('aria-label') || '').split(',')[0].trim() === wanted;
    }, title));
    const start = performance.now();
    const epoch = Date.now();
    await workbench.page.keyboard.press('Enter');
    const frame = await frameWith(workbench, probe);
    const ms = performance.now() - start;
    // When the panel's page began (its frame's clock against this one: both the system's).
    const began = await frame.evaluate(() => performance.timeOrigin).then((t) => t - epoch, () => NaN);
    return { ms, frame, began };
}

// Where the wizard panel's own time went, in ms from the start of its page (the frame VS Code
// makes for it): its files loaded, the core's script run, the panel's script running (after
// the web edition's, which make the core's module), the module ready, the wizard usable (the
// panel's performance marks).
function panelTimes() {
    const at = (name) => {
        const mark = performance.getEntriesByName(name)[0];
        return mark ? mark.startTime : NaN;
    };
    const files = performance.getEntriesByType('resource');
    return {
        files: files.length,
        loaded: files.length ? Math.max(...files.map((f) => f.responseEnd)) : 0,
        coreScript: at('caprello-core-script'),
        script: at('caprello-panel-script'),
        core: at('caprello-core-ready'),
        usable: at('caprello-usable'),
    };
}

(async () => {
    const vsix = fs.readdirSync(path.join(programDir, 'editors', 'vscode')).find((f) => f.endsWith('.vsix'));
    if (!vsix) throw new Error(`no .vsix in ${programDir}/editors/vscode: build first`);
    const workbench = new Workbench(temporaryFolder('caprello-vscode-bench-'));
    const command = workbench.writeCommand(process.env.CAPRELLO_NODE, process.env.CAPRELLO_CODE_SERVER);
    for (const file of [path.join(programDir, 'editors', 'vscode', vsix), yardstick]) {
        execFileSync(command, ['--install-extension', file], { stdio: 'ignore' });
    }
    fs.writeFileSync(workbench.file('page.html'), '<html>\n<body>\n</body>\n</html>\n');
    const wizard = [];
    const empty = [];
    const inPanel = [];
    const ratios = [];
    const began = { wizard: [], empty: [] };
    try {
        await workbench.start();
        await workbench.open('page.html');
        for (let run = 0; run <= runs; run++) {
            const w = await timed(workbench, 'Caprello: Clock...', () => !!document.body.dataset.ready);
            w.times = await w.frame.evaluate(panelTimes).catch(() => null);
            await workbench.press(w.frame, 'Cancel');
            await workbench.wizardGone();
            const e = await timed(workbench, 'Caprello Yardstick: Empty Panel', () => document.body.dataset.yardstick === 'ready');
            await workbench.command('View: Close Editor');
            await sleep(300);
            if (run === 0) continue;   // the first of each loads the extension
            wizard.push(w.ms);
            empty.push(e.ms);
            inPanel.push(w.times);
            ratios.push(w.ms / e.ms);
            began.wizard.push(w.began);
            began.empty.push(e.began);
            process.stderr.write(`run ${run}: wizard ${w.ms.toFixed(0)} ms, empty panel ${e.ms.toFixed(0)} ms\n`);
        }
    } finally {
        await workbench.stop();
        fs.rmSync(workbench.root, { recursive: true, force: true });
    }
    const w = median(wizard);
    const e = median(empty);
    console.log(`Wizard usable in its panel (Clock): median ${w.toFixed(0)} ms over ${runs} runs`);
    console.log(`Empty webview panel, same size:     median ${e.toFixed(0)} ms over ${runs} runs`);
    console.log(`Ratio: ${(w / e).toFixed(2)} (median of each run's own ratio: ${median(ratios).toFixed(2)})`);
    console.log(`The panel's page began (medians, ms after Enter): the wizard's ${median(began.wizard).toFixed(0)}, `
        + `the empty panel's ${median(began.empty).toFixed(0)}`);
    const times = inPanel.filter(Boolean);
    const of = (key) => median(times.map((t) => t[key])).toFixed(0);
    console.log(`In the wizard's page (medians, ms from its start): ${of('files')} files loaded at ${of('loaded')}, `
        + `the core's script ran by ${of('coreScript')}, the web edition's by ${of('script')}, `
        + `the core's module was ready at ${of('core')}, the wizard usable at ${of('usable')}`);
})().catch((error) => {
    console.error(error);
    process.exit(1);
});
