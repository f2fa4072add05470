// Navigate Back/Forward: the script makes one button that goes a step back or forward through
// the history, showing the caption or the image with its text. The page makes history of its
// own (two fragments) so that the button is seen to move through it without the page being left.

// A page loaded with its scripts off (its loading named so): the markup alone is checked.
const scriptsOff = (loading) => /no-?script|script-?off|javascript-?off|without-?script/i.test(String(loading));

export async function check({ page, root, loading }) {
  const made = await root.evaluate((element) => {
    const buttons = element.querySelectorAll('button');
    const button = buttons[0];
    const image = button && button.querySelector('img');
    return {
      buttons: buttons.length,
      type: button && button.type,
      text: button && button.textContent,
      image: image && image.getAttribute('src'),
      alt: image && image.getAttribute('alt'),
      data: { ...element.dataset },
    };
  });
  if (scriptsOff(loading)) {
    if (made.buttons !== 0 || await root.evaluate((element) => element.childNodes.length) !== 0)
      throw new Error('with its scripts off the element is not empty: a control there would do nothing');
    return;
  }
  if (made.buttons !== 1 || made.type !== 'button')
    throw new Error(`the effect made ${made.buttons} buttons (type ${made.type}), not one`);
  if (made.data.caption !== undefined) {
    if (made.text !== made.data.caption || made.image)
      throw new Error(`the button shows ${JSON.stringify(made.text)}, not its caption ${JSON.stringify(made.data.caption)}`);
  } else if (made.image !== made.data.image || made.alt !== made.data.alt || !made.alt) {
    throw new Error(`the button shows the image ${made.image} with the text ${JSON.stringify(made.alt)}, not ${made.data.image} with ${JSON.stringify(made.data.alt)}`);
  }

  const at = (hash) => page.waitForFunction((h) => location.hash === h, { timeout: 5000 }, hash).then(() => true, () => false);
  await page.evaluate(() => {
    history.pushState(null, '', '#caprello-one');
    history.pushState(null, '', '#caprello-two');
  });
  const back = made.data.direction === 'back';
  if (!back) {
    await page.evaluate(() => history.back());
    if (!(await at('#caprello-one')))
      throw new Error('the page could not go back to make a step forward');
  }
  const button = await root.$('button');
  await button.focus();
  await page.keyboard.press('Enter');
  const expected = back ? '#caprello-one' : '#caprello-two';
  if (!(await at(expected)))
    throw new Error(`the ${made.data.direction} button did not go to ${expected}: the page is at ${await page.evaluate(() => location.hash)}`);
}
