// Clock snippets in headless Chromium and Firefox, with the page's clock pinned: the field shows the
// time in the chosen format and moves on every second.

#include <gtest/gtest.h>

#include <regex>

#include "readers/ControlSetting.h"
#include "tests/support/Browser.h"
#include "tests/support/FormRun.h"
#include "tests/support/PinnedDate.h"
#include "wizards/Clock/ClockForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// Makes `new Date()` start at the given local time of 2 January 2001 and run with the page's
// own (virtual) time; dates built from arguments are left alone.
std::string PinnedClock(int hour, int minute, int second)
{
    return PinnedDateScript("start + (performance.now() - began)",
                            "  var start = new RealDate(2001, 0, 2, " + std::to_string(hour) + ", " +
                                std::to_string(minute) + ", " + std::to_string(second) +
                                ").getTime();\r\n"
                                "  var began = performance.now();\r\n");
}

// Writes every new value of the clock field of that id into the element "seen<id>",
// separated by "|".
std::string Watcher(const std::string& id)
{
    return "<p id=\"seen" + id +
           "\"></p>\r\n"
           "<script>\r\n"
           "(function () {\r\n"
           "  var seen = [];\r\n"
           "  setInterval(function () {\r\n"
           "    var value = document.theClock" +
           id +
           ".clockText.value;\r\n"
           "    if (seen[seen.length - 1] !== value) seen.push(value);\r\n"
           "    document.getElementById(\"seen" +
           id +
           "\").textContent = seen.join(\"|\");\r\n"
           "  }, 100);\r\n"
           "})();\r\n"
           "</script>\r\n";
}

std::string ClockSnippet(const std::string& format, const std::string& id)
{
    ClockForm form;
    return SnippetOf(form, {{"cmbFormat", format}}, false, id);
}

std::string Seen(const std::string& dom, const std::string& id)
{
    std::smatch match;
    const std::regex seen("<p id=\"seen" + id + "\">([^<]*)</p>");
    return std::regex_search(dom, match, seen) ? match[1].str() : "(no field " + id + ")";
}

} // namespace

TEST(ClockInBrowser, ShowsTheTimeInTheChosenFormatAndMovesOnEverySecond)
{
    struct Case {
        int hour, minute, second;
        std::string standard, twentyFourHour; // the values the field shows, in turn
    };
    const Case cases[] = {
        {9, 4, 58, "9:04:58 AM|9:04:59 AM|9:05:00 AM", "9:04:58|9:04:59|9:05:00"},
        {11, 59, 58, "11:59:58 AM|11:59:59 AM|12:00:00 PM", "11:59:58|11:59:59|12:00:00"},
        {13, 9, 8, "1:09:08 PM|1:09:09 PM|1:09:10 PM", "13:09:08|13:09:09|13:09:10"},
        {23, 59, 58, "11:59:58 PM|11:59:59 PM|12:00:00 AM", "23:59:58|23:59:59|0:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.standard);
        // Both clocks on one page: their ids keep them apart.
        TempFolder folder;
        const std::string page = folder / "page.htm";
        WriteFile(page, PageWithSnippet(PinnedClock(c.hour, c.minute, c.second) + ClockSnippet("Standard", "111") +
                                        ClockSnippet("24-Hour", "222") + Watcher("111") + Watcher("222")));
        LoadedPage loaded = LoadInBrowser(page, {2500});
        ASSERT_TRUE(loaded.loaded) << loaded.failure;
        // A browser that runs the page in real time may show a further second at the end.
        EXPECT_EQ(Seen(loaded.dom, "111").substr(0, c.standard.size()), c.standard) << loaded.dom;
        EXPECT_EQ(Seen(loaded.dom, "222").substr(0, c.twentyFourHour.size()), c.twentyFourHour);
    }
}

namespace {

// Writes every new text of the modern clock of that id into the element "seen<id>".
std::string ModernWatcher(const std::string& id)
{
    return "<p id=\"seen" + id +
           "\"></p>\r\n"
           "<script>\r\n"
           "(function () {\r\n"
           "  var seen = [];\r\n"
           "  setInterval(function () {\r\n"
           "    var value = document.querySelector('[data-caprello-id=\"" +
           id +
           "\"]').textContent;\r\n"
           "    if (seen[seen.length - 1] !== value) seen.push(value);\r\n"
           "    document.getElementById(\"seen" +
           id +
           "\").textContent = seen.join(\"|\");\r\n"
           "  }, 100);\r\n"
           "})();\r\n"
           "</script>\r\n";
}

std::string ModernClockSnippet(const std::string& format, const std::string& id)
{
    ClockForm form;
    return "<span lang=\"en-US\">" + ModernSnippetOf(form, {{"cmbFormat", format}}, OutputForm::Modern, false, id) +
           "</span>";
}

} // namespace

TEST(ClockInBrowser, ModernFormShowsTheClassicTextInAnEnUsPageAndMovesOnEverySecond)
{
    // clang-format off
    const struct { int hour, minute, second; std::string standard, twentyFourHour; } cases[] = {
        {9, 4, 58, "9:04:58 AM|9:04:59 AM|9:05:00 AM", "9:04:58|9:04:59|9:05:00"},
        {11, 59, 58, "11:59:58 AM|11:59:59 AM|12:00:00 PM", "11:59:58|11:59:59|12:00:00"},
        {13, 9, 8, "1:09:08 PM|1:09:09 PM|1:09:10 PM", "13:09:08|13:09:09|13:09:10"},
        {23, 59, 58, "11:59:58 PM|11:59:59 PM|12:00:00 AM", "23:59:58|23:59:59|0:00:00"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.standard);
        TempFolder folder;
        const std::string page = folder / "page.htm";
        WriteFile(page,
                  PageWithSnippet(PinnedClock(c.hour, c.minute, c.second) + ModernClockSnippet("Standard", "111") +
                                  ModernClockSnippet("24-Hour", "222") + ModernWatcher("111") + ModernWatcher("222")));
        LoadedPage loaded = LoadInBrowser(page, {2500});
        ASSERT_TRUE(loaded.loaded) << loaded.failure;
        EXPECT_EQ(ScriptErrors(loaded), "");
        EXPECT_EQ(Seen(loaded.dom, "111").substr(0, c.standard.size()), c.standard) << loaded.dom;
        EXPECT_EQ(Seen(loaded.dom, "222").substr(0, c.twentyFourHour.size()), c.twentyFourHour);
    }
}
