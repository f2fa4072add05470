// Reading takes time in proportion to the page, however the page is made: pages of
// repeated pieces that start a snippet and never finish it, and pages of many snippets
// stored with the editor's own line breaks.

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>

#include "platform/ClockSnippetIds.h"
#include "readers/SnippetCommand.h"
#include "readers/SnippetReader.h"
#include "services/Snippet.h"

using namespace caprello;

namespace {

std::string Generate(const std::vector<std::string>& args)
{
    ClockSnippetIds ids;
    Outcome outcome = GenerateFromArguments(args, ids);
    EXPECT_TRUE(outcome.ok()) << ShellCommandLine(args);
    return outcome.snippet;
}

std::string WithLineBreaks(std::string snippet, const std::string& lineBreak)
{
    std::string out;
    for (char c : snippet)
        out += c == '\r' ? lineBreak : std::string(1, c);
    return out;
}

std::string Repeated(const std::string& piece, std::size_t times)
{
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t k = 0; k < times; ++k)
        text += piece;
    return text;
}

// Processor time of one reading, in seconds: the best of at least three, and of as many as
// 50 ms allow, so that the clock's steps and a busy machine weigh little.
double ReadingTime(const std::string& text, std::size_t& found)
{
    double best = 0;
    const std::clock_t start = std::clock();
    for (int runs = 0; runs < 3 || std::clock() - start < CLOCKS_PER_SEC / 20; ++runs) {
        const std::clock_t before = std::clock();
        found = ReadSnippets(text).found.size();
        const double seconds = double(std::clock() - before) / CLOCKS_PER_SEC;
        if (runs == 0 || seconds < best)
            best = seconds;
    }
    return best;
}

struct HostilePage {
    const char* name;
    std::string piece;         // repeated 1,000, 10,000 and 100,000 times
    std::size_t foundPerPiece; // the snippets each piece holds
};

} // namespace

TEST(ReadingTime, GrowsInProportionToThePage)
{
    const std::string head = "<script language=\"JavaScript\">\r<!--\r// x\r";
    const std::string start = "<!--webbot bot=\"Caprello\" startspan preview=\"x\" -->";
    const std::string date = Generate({"LASTMODIFIED"});
    const HostilePage pages[] = {
        {"script heads without </script>", head, 0},
        {"start comments without their end", start, 0},
        {"Status Text scripts cut off after their mark", start + head + "function scroll(speed)\rvar text = \"", 0},
        {"old-editor Text Scroll forms cut off", "<form name=\"CaprelloForm1\">" + head + "function textScroll1(", 0},
        {"Jump List forms cut off",
         start + "<FORM NAME=\"CaprelloJumpListForm1\"" + head + "function jump(aHref,targetFrame)\r", 0},
        {"snippets stored with LF", WithLineBreaks(date, "\n") + "\n", 1},
        {"snippets stored with CR LF", WithLineBreaks(date, "\r\n") + "\r\n", 1},
    };
    for (const HostilePage& page : pages) {
        double previous = 0;
        for (std::size_t times : {1000u, 10000u, 100000u}) {
            std::size_t found = 0;
            const double seconds = ReadingTime(Repeated(page.piece, times), found);
            EXPECT_EQ(found, times * page.foundPerPiece) << page.name << " x" << times;
            // Ten times the page takes about ten times as long, never a hundred times. On a
            // busy machine a page of 100,000 pieces no longer fits the caches the smaller one
            // shares with others, and a reading in proportion takes twenty or thirty times as long.
            if (previous > 0) {
                ASSERT_LT(seconds / previous, 50) << page.name << ": " << previous << " s for " << times / 10
                                                  << " pieces, " << seconds << " s for " << times;
            }
            previous = seconds;
        }
    }
}
