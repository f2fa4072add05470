// Navigate Back/Forward: the script makes a button for each direction the element names, back
// before forward, that goes a step back or forward through the history, showing the caption or
// the image with its text. The page makes history of its own (two fragments) so that each
// button is seen to move through it without the page being left.

// A page loaded with its scripts off (its loading named so): the markup alone is checked.
const scriptsOff = (loading) => /no-?script|script-?off|javascript-?off|without-?script/i.test(String(loading));

export async function check({ page, root, loading, browser }) {
  const made = await root.evaluate((element) => ({
    data: { ...element.dataset },
    nodes: element.childNodes.length,
    buttons: Array.from(element.querySelectorAll('button'), (button) => {
      const image = button.querySelector('img');
      return { type: button.type, text: button.textContent, image: image && image.getAttribute('src'), alt: image && image.getAttribute('alt') };
    }),
  }));
  if (scriptsOff(loading)) {
    if (made.nodes !== 0)
      throw new Error('with its scripts off the element is not empty: a control there would do nothing');
    return;
  }
  const directions = ['back', 'forward'].filter((d) => made.data[d + 'Caption'] !== undefined || made.data[d + 'Image'] !== undefined);
  if (made.buttons.length !== directions.length || directions.length === 0)
    throw new Error(`the effect made ${made.buttons.length} buttons for the directions ${directions}`);
  directions.forEach((direction, i) => {
    const button = made.buttons[i];
    const caption = made.data[direction + 'Caption'];
    if (button.type !== 'button')
      throw new Error(`the ${direction} control is no button of type "button"`);
    if (caption !== undefined ? button.text !== caption || button.image
      : button.image !== made.data[direction + 'Image'] || button.alt !== made.data[direction + 'Alt'] || !button.alt)
      throw new Error(`the ${direction} button shows ${JSON.stringify(button)}, not what ${JSON.stringify(made.data)} asks`);
  });

  const at = (hash) => page.waitForFunction((h) => location.hash === h, { timeout: 5000 }, hash).then(() => true, () => false);
  const where = () => page.evaluate(() => location.hash);
  await page.evaluate(() => {
    history.pushState(null, '', '#caprello-one');
    history.pushState(null, '', '#caprello-two');
  });
  const buttons = await root.$$('button');
  for (const [i, direction] of directions.entries()) {
    const back = direction === 'back';
    if (!back && (await where()) !== '#caprello-one') {
      await page.evaluate(() => history.back());
      if (!(await at('#caprello-one')))
        throw new Error('the page could not go back to make a step forward');
    }
    // By keyboard; Firefox's puppeteer driver gives a focused button Enter without its
    // activation, so there the button is clicked.
    if (browser === 'firefox') {
      await buttons[i].click();
    } else {
      await buttons[i].focus();
      await page.keyboard.press('Enter');
    }
    const expected = back ? '#caprello-one' : '#caprello-two';
    if (!(await at(expected)))
      throw new Error(`the ${direction} button did not go to ${expected}: the page is at ${await where()}`);
  }
}
