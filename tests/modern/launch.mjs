// The headless browsers of the modern checks, as the web tests launch them (tests/web), and
// kept from upgrading a page's http:// addresses to https://, so that a check sees the
// address a snippet navigates to as the snippet writes it. Firefox takes extra preferences:
// it has no other way to turn script off or to ask for reduced motion.

import { CHROMIUM, FIREFOX } from '../web/browsers.mjs';
import { requireFrom } from './modules.mjs';

export async function launch(name, cache, firefoxPrefs = {}) {
  const puppeteer = requireFrom(cache)('puppeteer-core');
  if (name === 'chromium') {
    const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--disable-gpu', '--disable-features=HttpsUpgrades,HttpsFirstBalancedModeAutoEnable'];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    return puppeteer.launch({ executablePath: CHROMIUM, headless: true, args, protocolTimeout: 120000 });
  }
  if (name === 'firefox') {
    return puppeteer.launch({
      browser: 'firefox', executablePath: FIREFOX, headless: true, protocol: 'webDriverBiDi',
      protocolTimeout: 120000, timeout: 120000,
      extraPrefsFirefox: {
        'network.proxy.type': 0, 'app.update.enabled': false, 'browser.shell.checkDefaultBrowser': false,
        'dom.security.https_first': false, 'dom.security.https_first_schemeless': false, ...firefoxPrefs,
      },
    });
  }
  throw new Error('no browser named ' + name);
}
