// Current Time snippets in headless Chromium and Firefox, with the page's clock pinned before each one:
// each writes its time once, in its format and with its separator.

#include <gtest/gtest.h>

#include <regex>

#include "readers/ControlSetting.h"
#include "tests/support/Browser.h"
#include "tests/support/FormRun.h"
#include "tests/support/PinnedDate.h"
#include "wizards/CurrentTime/CurrentTimeForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// Defines pinTime(hour, minute, second): from then on `new Date()` gives that local time of
// 2 January 2001. Dates built from arguments are left alone.
const std::string kPinnableClock =
    PinnedDateScript("pinned",
                     "  var pinned = 0;\r\n"
                     "  window.pinTime = function (hour, minute, second) {\r\n"
                     "    pinned = new RealDate(2001, 0, 2, hour, minute, second).getTime();\r\n"
                     "  };\r\n");

std::string CurrentTimeSnippet(const std::string& format, const std::string& separator)
{
    CurrentTimeForm form;
    return SnippetOf(form, {{"cmbFormat", format}, {"txtSeparator", separator}});
}

// The text that the snippet in the span of that number wrote after its script.
std::string Written(const std::string& dom, int number)
{
    std::smatch match;
    const std::regex written("<span id=\"time" + std::to_string(number) + "\">[\\s\\S]*?</script>([^<]*)<");
    if (!std::regex_search(dom, match, written))
        return "(nothing written by snippet " + std::to_string(number) + ")";
    std::string text = match[1];
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

} // namespace

TEST(CurrentTimeInBrowser, WritesTheTimeInTheFormatWithTheSeparator)
{
    struct Case {
        std::string format, separator;
        int hour, minute, second;
        std::string written;
    };
    // clang-format off
    const Case cases[] = {
        {"Standard", ":", 13, 5, 9, "1:05:09 PM"},
        {"Standard", "-", 11, 7, 0, "11-07-00 AM"},
        {"Standard", " ", 12, 30, 45, "12 30 45 PM"},
        {"Standard", "\"", 0, 0, 0, "12\"00\"00 AM"},
        {"24-Hour", ".", 9, 5, 7, "9.05.07"},
        {"24-Hour", ":", 23, 59, 5, "23:59:05"},
        {"24-Hour", "'", 0, 9, 59, "0'09'59"},
    };
    // clang-format on
    // All on one page: every snippet defines the same function, and each writes its own time.
    std::string body = kPinnableClock;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        body += "<script>pinTime(" + std::to_string(c.hour) + ", " + std::to_string(c.minute) + ", " +
                std::to_string(c.second) + ");</script>\r\n";
        body +=
            "<span id=\"time" + std::to_string(i) + "\">" + CurrentTimeSnippet(c.format, c.separator) + "</span>\r\n";
    }
    TempFolder folder;
    const std::string page = folder / "page.htm";
    WriteFile(page, PageWithSnippet(body));
    LoadedPage loaded = LoadInBrowser(page);
    ASSERT_TRUE(loaded.loaded) << loaded.failure;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Written(loaded.dom, static_cast<int>(i)), cases[i].written) << loaded.dom;
}

namespace {

// The modern snippet's <time> in the span of that number: its datetime and text.
std::string ModernWritten(const std::string& dom, int number)
{
    std::smatch match;
    const std::regex written("<span id=\"modern" + std::to_string(number) +
                             "\"[^>]*>[\\s\\S]*?<time datetime=\"([^\"]*)\">([^<]*)</time>");
    if (!std::regex_search(dom, match, written))
        return "(nothing written by snippet " + std::to_string(number) + ")";
    return std::string(match[1]) + " " + std::string(match[2]);
}

std::string ModernCurrentTimeSnippet(const std::string& format, const std::string& separator)
{
    CurrentTimeForm form;
    return ModernSnippetOf(form, {{"cmbFormat", format}, {"txtSeparator", separator}});
}

} // namespace

TEST(CurrentTimeInBrowser, ModernFormWritesTheClassicTextInAnEnUsPage)
{
    struct Case {
        std::string format, separator;
        int hour, minute, second;
        std::string written; // the datetime and the text
    };
    // clang-format off
    const Case cases[] = {
        {"Standard", ":", 13, 5, 9, "13:05:09 1:05:09 PM"},
        {"Standard", "-", 11, 7, 0, "11:07:00 11-07-00 AM"},
        {"Standard", " ", 12, 30, 45, "12:30:45 12 30 45 PM"},
        {"Standard", "\"", 0, 0, 0, "00:00:00 12\"00\"00 AM"},
        {"24-Hour", ".", 9, 5, 7, "09:05:07 9.05.07"},
        {"24-Hour", ":", 23, 59, 5, "23:59:05 23:59:05"},
        {"24-Hour", "'", 0, 9, 59, "00:09:59 0'09'59"},
    };
    // clang-format on
    std::string body = kPinnableClock;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        body += "<script>pinTime(" + std::to_string(c.hour) + ", " + std::to_string(c.minute) + ", " +
                std::to_string(c.second) + ");</script>\r\n";
        body += "<span id=\"modern" + std::to_string(i) + "\" lang=\"en-US\">" +
                ModernCurrentTimeSnippet(c.format, c.separator) + "</span>\r\n";
    }
    // A lang that is no language tag is taken as none: the time in the browser's language.
    body += "<script>pinTime(13, 5, 9);</script>\r\n<span id=\"modern99\" lang=\"en_US\">" +
            ModernCurrentTimeSnippet("24-Hour", ":") + "</span>\r\n";
    TempFolder folder;
    const std::string page = folder / "page.htm";
    WriteFile(page, PageWithSnippet(body));
    LoadedPage loaded = LoadInBrowser(page);
    ASSERT_TRUE(loaded.loaded) << loaded.failure;
    EXPECT_EQ(ScriptErrors(loaded), "");
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(ModernWritten(loaded.dom, static_cast<int>(i)), cases[i].written) << loaded.dom;
    EXPECT_EQ(ModernWritten(loaded.dom, 99).substr(0, 9), "13:05:09 ") << loaded.dom;
}
