// Text Scroll: the text moves from right to left through its one-line field, one grapheme
// cluster every data-delay milliseconds, in a window of twice data-width clusters, as the
// classic scroll moves it: it comes in from beyond the right edge and, once through, comes in
// again. The pause button (its texts data-pause and data-play, else "Pause" and "Play") is
// made here, so that without script no dead control shows; while the text stands still no
// timer runs. Under prefers-reduced-motion the text stands still, from its start, until the
// reader plays it; a change of that preference is followed. Taken out of the page, it stops,
// and goes on when a script puts it back.
effect('text-scroll', (element) => {
  const field = element.querySelector('input');
  if (!field)
    return;
  const segmenter = new Intl.Segmenter(languageOf(element), { granularity: 'grapheme' });
  const letters = Array.from(segmenter.segment(field.defaultValue), (piece) => piece.segment);
  const size = Number(element.dataset.width) * 2;
  const delay = Number(element.dataset.delay);
  let position = -(size + 2);
  let timer = 0;
  let chosen = null;
  const labels = { pause: element.dataset.pause || 'Pause', play: element.dataset.play || 'Play' };
  const button = document.createElement('button');
  button.type = 'button';
  element.append(' ', button);
  const step = () => {
    timer = 0;
    if (!element.isConnected) {
      whenBack(element, resume);
      return;
    }
    position++;
    if (position === letters.length)
      position = -(size + 2);
    field.value = position < 0
      ? ' '.repeat(-position) + letters.slice(0, Math.max(0, size + position)).join('')
      : letters.slice(position, position + size).join('');
    timer = setTimeout(step, delay);
  };
  const show = () => {
    const moving = chosen === null ? !reducedMotion.matches : chosen === 'play';
    if (moving && !timer)
      step();
    else if (!moving && timer) {
      clearTimeout(timer);
      timer = 0;
    }
    button.textContent = moving ? labels.pause : labels.play;
  };
  button.addEventListener('click', () => {
    chosen = timer ? 'pause' : 'play';
    show();
  });
  const preferenceChanged = () => {
    chosen = null;
    if (!element.isConnected) {
      reducedMotion.removeEventListener('change', preferenceChanged);
      whenBack(element, resume);
      return;
    }
    show();
  };
  const resume = () => {
    reducedMotion.addEventListener('change', preferenceChanged);
    show();
  };
  resume();
});
