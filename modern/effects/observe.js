// The shared script alone: every effect already in the page once it is parsed, and every one
// that arrives later (markup inserted by other scripts, which run no inline script).
const watch = () => {
  startEffects(document);
  new MutationObserver((records) => {
    for (const record of records)
      for (const node of record.addedNodes)
        if (node.nodeType === Node.ELEMENT_NODE)
          startEffects(node);
  }).observe(document.documentElement, { childList: true, subtree: true });
};
if (document.readyState === 'loading')
  document.addEventListener('DOMContentLoaded', watch, { once: true });
else
  watch();
