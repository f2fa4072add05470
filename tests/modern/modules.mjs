// The npm packages of the modern form's checks and bench (package.json and package-lock.json
// here: puppeteer-core, axe-core, vnu-jar, lighthouse), installed once into a cache folder
// outside the checkout and again only when the lock file asks for other versions, so that
// runs after the first need no network.

import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { homedir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));

// The cache folder, its packages installed at the lock file's versions.
export function loadModules() {
  const cache = process.env.CAPRELLO_MODERN_NODE_CACHE ||
    join(process.env.XDG_CACHE_HOME || join(homedir(), '.cache'), 'caprello', 'node-modern');
  const wanted = JSON.parse(readFileSync(join(here, 'package-lock.json'), 'utf8')).packages;
  const installedLock = join(cache, 'node_modules', '.package-lock.json');
  let current = existsSync(installedLock);
  if (current) {
    const installed = JSON.parse(readFileSync(installedLock, 'utf8')).packages || {};
    for (const name of Object.keys(wanted[''].dependencies)) {
      const key = 'node_modules/' + name;
      if (!installed[key] || installed[key].version !== wanted[key].version) current = false;
    }
  }
  if (!current) {
    mkdirSync(cache, { recursive: true });
    copyFileSync(join(here, 'package.json'), join(cache, 'package.json'));
    copyFileSync(join(here, 'package-lock.json'), join(cache, 'package-lock.json'));
    console.log(`Installing the modern checks' npm packages into ${cache} (once)...`);
    execFileSync('npm', ['ci', '--no-audit', '--no-fund', '--loglevel=error'], { cwd: cache, stdio: 'inherit' });
    console.log('Installed.');
  }
  return cache;
}

// require() from the cache folder.
export function requireFrom(cache) {
  return createRequire(join(cache, 'package.json'));
}
