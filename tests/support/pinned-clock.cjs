// Pinning the clock a browser page sees, for the puppeteer tests that read a date or a time:
// in every document the page and its frames load from then on, `new Date()` and `Date.now()`
// give the pinned moment plus the real time since the pin, so that the clock runs on at the
// real pace and on from one document to the next (snippet ids drawn from it stay apart). Dates built from arguments are left
// alone. The moment has a single-digit month, day and hour, so that a format that keeps or
// drops leading zeros shows which it does.
'use strict';

// 4 March 2030, 09:05:06 in the browser's own time zone.
const PINNED = { year: 2030, month: 3, day: 4, hour: 9, minute: 5, second: 6 };

// The pinned day as the US short format writes it: "3/4/2030".
const PINNED_SHORT_DATE = `${PINNED.month}/${PINNED.day}/${PINNED.year}`;

async function pinClock(page, at = PINNED) {
    await page.evaluateOnNewDocument((at, pinnedAt) => {
        const RealDate = Date;
        const pinned = new RealDate(at.year, at.month - 1, at.day, at.hour, at.minute, at.second).getTime();
        const now = () => pinned + (RealDate.now() - pinnedAt);
        class PinnedDate extends RealDate {
            constructor(...args) {
                if (args.length === 0) super(now());
                else super(...args);
            }
            static now() {
                return now();
            }
        }
        // eslint-disable-next-line no-global-assign
        Date = PinnedDate;
    }, at, Date.now());
}

module.exports = { PINNED, PINNED_SHORT_DATE, pinClock };
