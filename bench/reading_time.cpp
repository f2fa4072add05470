// How the reading time of a page grows with the page, for pages made to trouble a reader:
// each page read at 1,000, 10,000 and 100,000 pieces, the processor time of the best of
// several readings, and the ratio from one size to the next. A reading in proportion to the
// page grows about ten times from one size to the next (twenty or thirty times on a busy
// machine, once the page no longer fits the caches); a quadratic one a hundred times.
//
//   reading_time

#include <cstdio>
#include <ctime>

#include "readers/SnippetReader.h"
#include "tests/support/HostilePages.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// Processor time of one reading, in seconds: the best of at least three, and of as many as
// 50 ms allow, so that the clock's steps and a busy machine weigh little.
double ReadingTime(const std::string& text)
{
    double best = 0;
    const std::clock_t start = std::clock();
    for (int runs = 0; runs < 3 || std::clock() - start < CLOCKS_PER_SEC / 20; ++runs) {
        const std::clock_t before = std::clock();
        ReadSnippets(text);
        const double seconds = double(std::clock() - before) / CLOCKS_PER_SEC;
        if (runs == 0 || seconds < best)
            best = seconds;
    }
    return best;
}

} // namespace

int main()
{
    for (const HostilePage& page : HostilePages()) {
        std::printf("%s:\n", page.name.c_str());
        double previous = 0;
        for (std::size_t times : {1000u, 10000u, 100000u}) {
            const double seconds = ReadingTime(Repeated(page.piece, times));
            if (previous > 0)
                std::printf("  %7zu pieces: %.6f s, %.1f times the time of a tenth of it\n", times, seconds,
                            seconds / previous);
            else
                std::printf("  %7zu pieces: %.6f s\n", times, seconds);
            previous = seconds;
        }
    }
    return 0;
}
