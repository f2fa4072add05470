// Pages made to trouble a reader, read right: pages of repeated pieces that start a snippet
// and never finish it, and pages of many snippets stored with the editor's own line breaks.
// How the reading time grows with such pages is measured in bench/reading_time.

#include <gtest/gtest.h>

#include "readers/SnippetReader.h"
#include "tests/support/HostilePages.h"

using namespace caprello;
using namespace caprello::test;

TEST(HostilePages, AreReadWholeFindingEverySnippetTheyHold)
{
    for (const HostilePage& page : HostilePages()) {
        for (std::size_t times : {1000u, 10000u}) {
            const ReadResult read = ReadSnippets(Repeated(page.piece, times));
            EXPECT_EQ(read.found.size(), times * page.foundPerPiece) << page.name << " x" << times;
        }
    }
}
