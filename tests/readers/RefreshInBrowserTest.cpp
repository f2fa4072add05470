// A page made before the year mend, refreshed, in a real browser (Debian's chromium).

#include <gtest/gtest.h>

#include <regex>

#include "tests/support/Browser.h"
#include "tests/support/PinnedDate.h"

using namespace caprello;
using namespace caprello::test;

// Makes a CURRENTDATE snippet with the tool, puts an older year line into it and shows the page in
// a browser before and after a refresh. Both loads read the same file, so the second one shows
// what --refresh wrote there. The pinned clock keeps the expected years fixed.
TEST(RefreshInBrowser, AnOldCurrentDateShowsAFourDigitYearOnceRefreshed)
{
    const std::string tool = std::string(CAPRELLO_PROGRAM_DIR) + "/caprello-snippet";
    std::string snippet = RunAndCapture({tool, "CURRENTDATE", "cmbFormat=#10"}, "").output;
    const std::string mended = "if (whichYear < 1000) whichYear = whichYear + 1900;";
    ASSERT_NE(snippet.find(mended), std::string::npos);
    // In 2030 the year reaches this line as 130. The older test, 130 <= 99, fails and leaves 130;
    // the mended one, 130 < 1000, gives 130 + 1900 = 2030.
    snippet.replace(snippet.find(mended), mended.size(), "if (whichYear <= 99) whichYear = whichYear + 1900;");

    TempFolder folder;
    const std::string page = folder / "page.htm";
    // The page's clock stands at 4 March 2030, whatever today is.
    WriteFile(page, PageWithSnippet(PinnedDateScript("new RealDate(2030, 2, 4, 12, 0, 0).getTime()") + snippet));
    const std::regex shown("</script>\\s*(\\d+)\\s*<");

    const LoadedPage before = LoadInBrowser(page);
    ASSERT_TRUE(before.loaded) << "chromium must be installed";
    std::smatch match;
    ASSERT_TRUE(std::regex_search(before.dom, match, shown)) << before.dom;
    EXPECT_EQ(match[1].str(), "130") << "the old year line leaves the year less 1900";

    const ProcessResult refresh = RunAndCapture({tool, "--refresh", page}, "");
    EXPECT_EQ(refresh.exitStatus, 0);
    EXPECT_EQ(refresh.output, page + ": refreshed 1 snippet\n1 file changed, 1 snippet\n");
    const LoadedPage after = LoadInBrowser(page);
    ASSERT_TRUE(after.loaded);
    ASSERT_TRUE(std::regex_search(after.dom, match, shown)) << after.dom;
    EXPECT_EQ(match[1].str(), "2030");
}
