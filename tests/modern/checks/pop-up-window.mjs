// Pop-Up Window: a click on the image link (or the button the script makes of the link)
// opens the page in the window of the snippet's name with the window features, and the link's
// own way (a window of the browser's size) is not taken. window.open is replaced by a recorder,
// so that no window opens: what is asked of it is checked.

// A page loaded with its scripts off (its loading named so): the markup alone is checked.
const scriptsOff = (loading) => /no-?script|script-?off|javascript-?off|without-?script/i.test(String(loading));

function setting(testCase, control) {
  const prefix = control + '=';
  const arg = testCase.args.find((a) => a.startsWith(prefix));
  return arg === undefined ? undefined : arg.slice(prefix.length);
}

export async function check({ page, root, loading, testCase, browser }) {
  const seen = await root.evaluate((element) => {
    const link = element.querySelector('a');
    const image = link && link.querySelector('img');
    return {
      data: { ...element.dataset },
      id: element.dataset.caprelloId,
      link: link && { href: link.href, target: link.target },
      image: image && { src: image.getAttribute('src'), alt: image.getAttribute('alt') },
      buttons: Array.from(element.querySelectorAll('button'), (b) => ({ type: b.type, text: b.textContent })),
    };
  });
  // The address as the form composes it: the hyperlink type (none by default) and the box.
  const type = setting(testCase, 'cmbProtocol');
  const typed = (type && type !== '(none)' ? type : '') + setting(testCase, 'txtURL').trim();
  const url = new URL(typed, page.url()).href;
  const name = 'CaprelloWindow' + seen.id;
  if (scriptsOff(loading)) {
    // The link opens the page in a window of that name, without the features.
    if (!seen.link || seen.link.href !== url || seen.link.target !== name || seen.buttons.length !== 0)
      throw new Error(`with its scripts off the link does not open ${url} in ${name}: ${JSON.stringify(seen)}`);
    return;
  }
  let control;
  if (seen.data.activation === 'button') {
    const caption = setting(testCase, 'txtCaption').trim();
    if (seen.link || seen.buttons.length !== 1 || seen.buttons[0].type !== 'button' || seen.buttons[0].text !== caption)
      throw new Error('the script did not make the link one button reading ' + JSON.stringify(caption) + ': ' + JSON.stringify(seen));
    control = await root.$('button');
  } else {
    if (!seen.link || seen.link.href !== url || seen.link.target !== name)
      throw new Error(`the link does not open ${url} in ${name}: ${JSON.stringify(seen.link)}`);
    if (!seen.image || !seen.image.alt)
      throw new Error('the image link has no image with a text: ' + JSON.stringify(seen.image));
    control = await root.$('a');
  }

  await page.evaluate(() => {
    const asked = [];
    window.open = (...args) => {
      asked.push(args);
      return null;
    };
    // The link's own way is not taken (a button has none).
    window.addEventListener('click', (event) => {
      if (event.target.closest('a'))
        asked.push(event.defaultPrevented ? 'prevented' : 'followed');
    });
    window.caprelloAsked = asked;
  });
  // By keyboard; Firefox's puppeteer driver gives a focused button Enter without its
  // activation, so there a button is clicked.
  if (browser === 'firefox' && seen.data.activation === 'button') {
    await control.click();
  } else {
    await control.focus();
    await page.keyboard.press('Enter');
  }
  const asked = await page.evaluate(() => window.caprelloAsked);
  const sameOrigin = new URL(url).origin === new URL(page.url()).origin;
  const features = seen.data.features + (sameOrigin ? '' : ',noopener');
  const expected = [[url, name, features]].concat(seen.data.activation === 'button' ? [] : ['prevented']);
  if (JSON.stringify(asked) !== JSON.stringify(expected))
    throw new Error(`the click asked ${JSON.stringify(asked)}, not ${JSON.stringify(expected)}`);
}
