// Document Info: the facts named in data-facts (last-modified, url, referrer, title), each
// written into the next of the element's empty spans after its caption, which the markup
// holds already.
effect('document-info', (element) => {
  const slots = element.querySelectorAll('span');
  const facts = (element.dataset.facts || '').split(' ');
  facts.forEach((fact, i) => {
    const slot = slots[i];
    if (!slot)
      return;
    if (fact === 'last-modified')
      showLastModified(element, slot);
    else if (fact === 'url')
      slot.textContent = document.URL;
    else if (fact === 'referrer')
      slot.textContent = document.referrer;
    else if (fact === 'title')
      slot.textContent = document.title;
  });
});
