// What the web tests and the benchmark share: puppeteer-core and axe-core from npm, kept
// in a cache folder outside the checkout at the versions of package-lock.json here, and
// the two headless browsers.

import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { homedir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));

// Installs the pinned packages into the cache folder when they are missing or older than
// the lock file; gives the folder.
export async function loadModules() {
  const cache = process.env.CAPRELLO_NODE_CACHE || join(process.env.XDG_CACHE_HOME || join(homedir(), '.cache'), 'caprello', 'node-web');
  const lock = readFileSync(join(here, 'package-lock.json'), 'utf8');
  const installedLock = join(cache, 'node_modules', '.package-lock.json');
  const wanted = JSON.parse(lock).packages;
  let current = existsSync(installedLock);
  if (current) {
    const installed = JSON.parse(readFileSync(installedLock, 'utf8')).packages || {};
    for (const name of ['node_modules/puppeteer-core', 'node_modules/axe-core'])
      if (!installed[name] || installed[name].version !== wanted[name].version) current = false;
  }
  if (!current) {
    mkdirSync(cache, { recursive: true });
    copyFileSync(join(here, 'package.json'), join(cache, 'package.json'));
    copyFileSync(join(here, 'package-lock.json'), join(cache, 'package-lock.json'));
    console.log(`Installing puppeteer-core and axe-core into ${cache} (once)...`);
    execFileSync('npm', ['ci', '--no-audit', '--no-fund', '--loglevel=error'], { cwd: cache, stdio: 'inherit' });
    console.log('Installed.');
  }
  return cache;
}

export const CHROMIUM = '/usr/bin/chromium';
export const FIREFOX = '/usr/bin/firefox-esr';

// A headless browser; throws when it cannot start. Firefox takes extra preferences.
export async function launchBrowser(name, cache, firefoxPrefs = {}) {
  const require = createRequire(join(cache, 'package.json'));
  const puppeteer = require('puppeteer-core');
  if (name === 'chromium') {
    const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--disable-gpu'];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    return puppeteer.launch({ executablePath: CHROMIUM, headless: true, args, protocolTimeout: 120000 });
  }
  if (name === 'firefox') {
    return puppeteer.launch({
      browser: 'firefox', executablePath: FIREFOX, headless: true, protocol: 'webDriverBiDi',
      protocolTimeout: 120000, timeout: 120000,
      extraPrefsFirefox: { 'network.proxy.type': 0, 'app.update.enabled': false, 'browser.shell.checkDefaultBrowser': false, ...firefoxPrefs }
    });
  }
  throw new Error('no browser named ' + name);
}
