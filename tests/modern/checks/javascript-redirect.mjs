// JavaScript Redirect: the snippet is a link to the destination, and the script follows it at
// once in place of the page. The cases send the page to a fragment of itself, so that it is
// redirected without being left.

// A page loaded with its scripts off (its loading named so): the markup alone is checked.
const scriptsOff = (loading) => /no-?script|script-?off|javascript-?off|without-?script/i.test(String(loading));

function setting(testCase, control) {
  const prefix = control + '=';
  const arg = testCase.args.find((a) => a.startsWith(prefix));
  return arg === undefined ? undefined : arg.slice(prefix.length);
}

export async function check({ page, root, loading, testCase }) {
  const link = await root.evaluate((a) => ({ tag: a.localName, href: a.getAttribute('href'), text: a.textContent, resolved: a.href }));
  if (link.tag !== 'a')
    throw new Error('the redirect is not a link but <' + link.tag + '>');
  // The address as the form composes it: the hyperlink type (http:// by default) and the box.
  const type = setting(testCase, 'cmbProtocol') ?? 'http://';
  const url = (type === '(none)' ? '' : type) + setting(testCase, 'txtURL');
  if (link.href !== url)
    throw new Error(`the link goes to ${JSON.stringify(link.href)}, not to ${JSON.stringify(url)}`);
  const text = setting(testCase, 'txtLinkText') || url;
  if (link.text !== text)
    throw new Error(`the link reads ${JSON.stringify(link.text)}, not ${JSON.stringify(text)}`);
  if (scriptsOff(loading)) {
    await new Promise((resolve) => setTimeout(resolve, 300));
    if (await page.evaluate(() => location.href) === link.resolved)
      throw new Error('the page was sent on with its scripts off');
    return;
  }
  const arrived = await page.waitForFunction((target) => location.href === target, { timeout: 5000 }, link.resolved)
    .then(() => true, () => false);
  if (!arrived)
    throw new Error(`the page was not sent on to ${link.resolved}: it stays at ${await page.evaluate(() => location.href)}`);
}
