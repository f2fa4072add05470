// Document Info: each chosen fact after its caption, in the list form chosen: the last change
// as Last Modified writes it, the page's address, referrer and title as the page has them.
import { checkLastModified } from './last-modified.mjs';

const FACTS = [
  { row: 'Last Modified', caption: 'Last Modified: ', value: null },
  { row: 'Document URL', caption: 'URL: ', value: () => document.URL },
  { row: 'Referrer', caption: 'Referrer: ', value: () => document.referrer },
  { row: 'Document Title', caption: 'Title: ', value: () => document.title },
];
// The element each list form is, and the element each fact stands in (none: the root's lines).
const FORMS = {
  optOrderedList: ['OL', 'LI'],
  optUnorderedList: ['UL', 'LI'],
  optBRSep: ['SPAN', null],
  optPSep: ['DIV', 'P'],
};

// A loading that runs no script leaves the markup as the snippet writes it: the captions.
const withoutScript = (loading) => /no-?script|without-script|scripts?-off|javascript-off/i.test(loading || '');

export async function check({ page, root, loading, testCase }) {
  const rows = testCase.args.find((a) => a.startsWith('InfoList=')).slice('InfoList='.length).split(',');
  const option = Object.keys(FORMS).find((name) => testCase.args.includes(name + '=1')) || 'optOrderedList';
  const [tag, itemTag] = FORMS[option];
  const facts = FACTS.filter((fact) => rows.includes(fact.row));
  const shown = await root.evaluate((element, itemTag) => ({
    tag: element.tagName.toUpperCase(),
    items: Array.from(element.children, (item) => [item.tagName.toUpperCase(), item.textContent]),
    text: element.textContent,
    breaks: element.querySelectorAll(':scope > br').length,
  }), itemTag);
  if (shown.tag !== tag)
    throw new Error(`the facts stand in a ${shown.tag}, not a ${tag}`);
  const slots = await root.$$('span');
  if (slots.length !== facts.length)
    throw new Error(`${slots.length} facts are shown, not ${facts.length}`);
  for (const [i, fact] of facts.entries()) {
    const caption = await slots[i].evaluate((slot) => slot.previousSibling && slot.previousSibling.textContent);
    if (!caption || !caption.endsWith(fact.caption))
      throw new Error(`the fact ${i + 1} follows ${JSON.stringify(caption)}, not ${JSON.stringify(fact.caption)}`);
    if (withoutScript(loading)) {
      if (await slots[i].evaluate((slot) => slot.innerHTML) !== '')
        throw new Error(`without script ${fact.caption}shows a value`);
      continue;
    }
    if (fact.value === null) {
      await checkLastModified(page, slots[i], testCase.lang || 'en-US');
      continue;
    }
    const [text, value] = [await slots[i].evaluate((slot) => slot.textContent), await page.evaluate(fact.value)];
    if (text !== value)
      throw new Error(`${fact.caption}reads ${JSON.stringify(text)}, not ${JSON.stringify(value)}`);
    if (itemTag && shown.items[i] && shown.items[i][1] !== fact.caption + value)
      throw new Error(`the item ${i + 1} reads ${JSON.stringify(shown.items[i][1])}`);
  }
  if (itemTag && (shown.items.length !== facts.length || shown.items.some(([name]) => name !== itemTag)))
    throw new Error(`the facts are not ${facts.length} ${itemTag} items: ${JSON.stringify(shown.items)}`);
  if (!itemTag && (shown.breaks !== facts.length || !shown.text.startsWith(' ' + facts[0].caption)))
    throw new Error(`the lines read ${JSON.stringify(shown.text)} with ${shown.breaks} line breaks`);
}
