// The picture of the extension's README: a wizard panel (Color Fade (Basic), a text typed)
// beside an HTML file, with its live preview, in code-server under headless Chromium, in
// code-server's default theme.
//   node bench/vscode_screenshot.js PROGRAM_DIR OUTPUT.png
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { Workbench, until, sleep, temporaryFolder } = require('../tests/vscode/workbench');

const [programDir, output] = process.argv.slice(2);
const PAGE = '<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n<title>Our shop</title>\n</head>\n<body>\n'
    + '<h1>Our shop</h1>\n\n<p>Open every day from nine to six.</p>\n</body>\n</html>\n';

(async () => {
    if (!output) throw new Error('usage: vscode_screenshot.js PROGRAM_DIR OUTPUT.png');
    const vsix = fs.readdirSync(path.join(programDir, 'editors', 'vscode')).find((f) => f.endsWith('.vsix'));
    if (!vsix) throw new Error(`no .vsix in ${programDir}/editors/vscode: build first`);
    const workbench = new Workbench(temporaryFolder('caprello-vscode-screenshot-'));
    const command = workbench.writeCommand(process.env.CAPRELLO_NODE, process.env.CAPRELLO_CODE_SERVER);
    execFileSync(command, ['--install-extension', path.join(programDir, 'editors', 'vscode', vsix)], { stdio: 'ignore' });
    fs.writeFileSync(workbench.file('shop.html'), PAGE);
    try {
        await workbench.start();
        await workbench.page.setViewport({ width: 1280, height: 720 });
        await workbench.open('shop.html');
        // Room for the file, the wizard and its preview side by side.
        await workbench.command('View: Close Primary Side Bar');
        await workbench.focusEditor();
        await workbench.goTo(10, 1);
        await workbench.command('Caprello: Color Fade (Basic)...');
        const wizard = await workbench.wizard();
        const field = await wizard.waitForSelector('[data-control="txtText"]', { visible: true });
        await field.type('Welcome to our shop!');
        // The preview redraws shortly after the last change.
        await until('the preview of the text typed', async () => {
            for (const frame of workbench.page.frames()) {
                const text = await frame.evaluate(() => document.body && document.body.textContent).catch(() => '');
                if (text && text.includes('before the snippet') && text.includes('Welcome to our shop!')) return true;
            }
            return false;
        });
        await sleep(500);
        await workbench.page.screenshot({ path: output });
        await workbench.press(wizard, 'Cancel');
        await workbench.wizardGone();
    } finally {
        await workbench.stop();
        fs.rmSync(workbench.root, { recursive: true, force: true });
    }
    console.log(`Wrote ${output}`);
})().catch((error) => {
    console.error(error);
    process.exit(1);
});
