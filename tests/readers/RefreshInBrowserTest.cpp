// A page made before the year mend, refreshed, in a real browser (Debian's chromium).

#include <gtest/gtest.h>

#include <ctime>
#include <regex>

#include "tests/support/Browser.h"

using namespace caprello;
using namespace caprello::test;

// Makes a CURRENTDATE snippet, swaps its year line for the older one and loads the page in
// chromium before and after a --refresh. In 2025 the browser's year is 125: the old test, 125 <=
// 99, leaves it so, while the new one, 125 < 1000, makes it 2025. The order matters, since the
// refresh rewrites the same page file that the first load shows.
TEST(RefreshInBrowser, AnOldCurrentDateShowsAFourDigitYearOnceRefreshed)
{
    const std::string tool = std::string(CAPRELLO_PROGRAM_DIR) + "/caprello-snippet";
    std::string snippet = RunAndCapture({tool, "CURRENTDATE", "cmbFormat=#10"}, "").output;
    const std::string mended = "if (whichYear < 1000) whichYear = whichYear + 1900;";
    ASSERT_NE(snippet.find(mended), std::string::npos);
    snippet.replace(snippet.find(mended), mended.size(), "if (whichYear <= 99) whichYear = whichYear + 1900;");

    TempFolder folder;
    const std::string page = folder / "page.htm";
    WriteFile(page, PageWithSnippet(snippet));
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string year = std::to_string(local.tm_year + 1900);
    // The lazy skip lets the capture begin at the first digit of the last number; a greedy one
    // would keep only the 5 of 125.
    const std::regex shown("<div id=\"snippet\">[^<]*?(\\d+)\\s*<");

    const LoadedPage before = LoadInBrowser(page);
    ASSERT_TRUE(before.loaded) << "chromium must be installed";
    std::smatch match;
    ASSERT_TRUE(std::regex_search(before.dom, match, shown)) << before.dom;
    EXPECT_EQ(match[1].str(), std::to_string(local.tm_year)) << "the old year line leaves the year less 1900";

    const ProcessResult refresh = RunAndCapture({tool, "--refresh", page}, "");
    EXPECT_EQ(refresh.exitStatus, 0);
    EXPECT_EQ(refresh.output, page + ": refreshed 1 snippet\n1 file changed, 1 snippet\n");
    const LoadedPage after = LoadInBrowser(page);
    ASSERT_TRUE(after.loaded);
    ASSERT_TRUE(std::regex_search(after.dom, match, shown)) << after.dom;
    EXPECT_EQ(match[1].str(), year);
}
