// JavaScript Redirect: the element is a link to the destination; once the script runs it sends
// the reader there at once, in place of this page in the history (so that Back does not bring
// the reader here to be sent on again). Without script the link stays for the reader to follow.
effect('javascript-redirect', (element) => {
  element.ownerDocument.defaultView.location.replace(element.href);
});
