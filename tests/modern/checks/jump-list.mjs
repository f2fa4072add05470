// Jump List: the script makes the links one drop-down list with a name, the header first when
// there is one, and a button (caption or image) unless the list goes on a choice. A key that
// moves through the list goes nowhere; Enter goes to the entry chosen, and so do the button and,
// for a list that goes on a choice, a choice made with the pointer. Each goes through the
// entry's link (its address and target): a listener records the link and keeps the page.

// A page loaded with its scripts off (its loading named so): the markup alone is checked.
const scriptsOff = (loading) => /no-?script|script-?off|javascript-?off|without-?script/i.test(String(loading));

export async function check({ page, root, loading, browser }) {
  const seen = await root.evaluate((element) => {
    const select = element.querySelector('select');
    const links = Array.from(element.querySelectorAll('a'));
    const button = element.querySelector('button');
    const image = button && button.querySelector('img');
    return {
      data: { ...element.dataset },
      label: select && select.getAttribute('aria-label'),
      options: select ? Array.from(select.options, (o) => o.textContent) : [],
      links: links.map((a) => ({ href: a.href, target: a.target, text: a.textContent, hidden: a.hidden })),
      button: button && { type: button.type, text: button.textContent, image: image && image.getAttribute('src'), alt: image && image.getAttribute('alt') },
    };
  });
  if (scriptsOff(loading)) {
    if (seen.label !== null || seen.button !== null || seen.links.length === 0 || seen.links.some((l) => l.hidden))
      throw new Error('with its scripts off the links do not stand alone: ' + JSON.stringify(seen));
    return;
  }
  if (!seen.label || seen.label !== seen.data.label)
    throw new Error(`the list is named ${JSON.stringify(seen.label)}, not ${JSON.stringify(seen.data.label)}`);
  const headed = seen.data.header !== undefined;
  const expected = (headed ? [seen.data.header] : []).concat(seen.links.map((l) => l.text));
  if (JSON.stringify(seen.options) !== JSON.stringify(expected))
    throw new Error(`the list holds ${JSON.stringify(seen.options)}, not ${JSON.stringify(expected)}`);
  if (seen.links.length === 0 || seen.links.some((l) => !l.hidden))
    throw new Error('the links still show beside the list');
  const go = seen.data.go;
  if (go === 'change' ? seen.button !== null
    : !seen.button || seen.button.type !== 'button' ||
      (go === 'button' ? seen.button.text !== seen.data.caption : seen.button.image !== seen.data.image || seen.button.alt !== seen.data.alt || !seen.button.alt))
    throw new Error(`the control that goes is not as data-go "${go}" asks: ${JSON.stringify(seen.button)}`);

  await page.evaluate(() => {
    window.caprelloFollowed = [];
    document.addEventListener('click', (event) => {
      const link = event.target.closest && event.target.closest('a');
      if (!link)
        return;
      event.preventDefault();
      window.caprelloFollowed.push({ href: link.href, target: link.target });
    }, true);
  });
  const followed = () => page.evaluate(() => window.caprelloFollowed.splice(0));
  const entry = (index) => seen.links[index - (headed ? 1 : 0)];
  const expect = async (what, index) => {
    const got = await followed();
    const wanted = index === null ? [] : [{ href: entry(index).href, target: entry(index).target }];
    if (JSON.stringify(got) !== JSON.stringify(wanted))
      throw new Error(`${what} followed ${JSON.stringify(got)}, not ${JSON.stringify(wanted)}`);
  };
  const selected = () => root.evaluate((element) => element.querySelector('select').selectedIndex);

  const select = await root.$('select');
  await select.focus();
  await page.keyboard.press('ArrowDown');
  await new Promise((resolve) => setTimeout(resolve, 200));
  const moved = await selected();
  if (moved !== 1)
    throw new Error(`the arrow key chose entry ${moved}, not the second`);
  await expect('an arrow key', null);
  await page.keyboard.press('Enter');
  await expect('Enter', moved);

  if (go === 'change') {
    // A choice made with the pointer: the press on the list, then the choice.
    const last = seen.options.length - 1;
    await root.evaluate((element, index) => {
      const list = element.querySelector('select');
      list.dispatchEvent(new PointerEvent('pointerdown', { bubbles: true }));
      list.selectedIndex = index;
      list.dispatchEvent(new Event('change', { bubbles: true }));
    }, last);
    await expect('a choice with the pointer', last);
  } else {
    const button = await root.$('button');
    // By keyboard; Firefox's puppeteer driver gives a focused button Enter without its
    // activation, so there the button is clicked.
    if (browser === 'firefox') {
      await button.click();
    } else {
      await button.focus();
      await page.keyboard.press('Enter');
    }
    await expect('the button', moved);
  }
}
