// Last Modified: when the page was last changed, "03/04/2030 09:05:06" in en-US as
// document.lastModified gives it; in another language that language's order and marks.
effect('last-modified', (element) => showLastModified(element, element));
