// The checks' own test: a check that fails on the case named "check" alone, telling where it
// ran and whether the page asked for reduced motion; without script, what the clock shows.
export async function check({ page, testCase, loading, reducedMotion }) {
  if (testCase.name !== 'check')
    return;
  const reduce = await page.evaluate(() => matchMedia('(prefers-reduced-motion: reduce)').matches);
  throw new Error(`the check ran in ${loading}, reducedMotion=${reducedMotion}, the page asks for reduce=${reduce}`);
}

export async function checkWithoutScript({ root, testCase }) {
  if (testCase.name === 'check')
    throw new Error(`without script the clock shows ${JSON.stringify(await root.evaluate((e) => e.textContent))}`);
}
