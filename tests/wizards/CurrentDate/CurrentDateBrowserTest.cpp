// Current Date snippets in headless Chromium and Firefox, with the page's clock pinned to a known day.

#include <gtest/gtest.h>

#include <cstdio>

#include "readers/ControlSetting.h"
#include "services/Text.h"
#include "tests/support/Browser.h"
#include "tests/support/FormRun.h"
#include "tests/support/PinnedDate.h"
#include "tests/support/ScriptOutput.h"
#include "wizards/CurrentDate/CurrentDateForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// Replaces the page's Date with one whose "now" is noon of the given local day.
std::string ClockPin(int year, int month, int day)
{
    // JavaScript counts months from 0, so the month goes in as month - 1: 29 February 2000 becomes
    // new RealDate(2000, 1, 29, 12, 0, 0). The first argument names the variable that the second
    // one declares; the two must stay the same.
    return PinnedDateScript("noon", "  var noon = new RealDate(" + std::to_string(year) + ", " +
                                        std::to_string(month - 1) + ", " + std::to_string(day) +
                                        ", 12, 0, 0).getTime();\r\n");
}

// Builds a fresh form per call, so no setting carries over from one format to the next. "#4" picks
// by position in the list. The format is set before the separator because a new form stands at
// format 0, where the separator box is disabled.
std::string SnippetFor(int year, int month, int day, int format, const std::string& separator)
{
    CurrentDateForm form(year, month, day);
    return SnippetOf(form, {{"cmbFormat", "#" + std::to_string(format)}, {"txtSeparator", separator}});
}

std::string Trimmed(const std::string& text)
{
    // The search finds the first character to keep; a text of blanks alone gives npos and returns
    // empty, as substr from npos would throw. Otherwise the length runs to the last kept
    // character: " 5\r\n" has first 1 and last 1, so one character, "5", remains.
    const std::size_t first = text.find_first_not_of(" \r\n\t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \r\n\t") - first + 1);
}

// The text the script in <div id="name"> wrote, without the blanks around it.
std::string WrittenTextIn(const std::string& dom, const std::string& name)
{
    // The script writes with document.writeln, which adds a line end to its text. Without the
    // trimming, that line end would fail each comparison with an example.
    return Trimmed(WrittenIn(dom, name));
}

// Turns an example of the dialog's list into the text expected with another separator:
// "5/January/1999" with "." gives "5.January.1999". An example without a slash, such as "Tuesday",
// comes back unchanged. The example is taken by value, so the form's list keeps its slashes.
std::string ReplaceSlashes(std::string example, const std::string& separator)
{
    ReplaceAll("/", separator, example);
    return example;
}

} // namespace

// Puts the snippets of all eleven formats on one page per date, each in its own div, so that each
// date needs one browser load. They can share the page because each snippet defines the same
// functions and differs in its call line.
TEST(CurrentDateInBrowser, WritesThePinnedDateInEachFormatAsTheDialogsExampleShowsIt)
{
    struct Case {
        int year, month, day;
        std::string separator;
    };
    const Case cases[] = {
        {1999, 1, 5, "-"},
        // getYear() gives 100 here: the year must still come out as 2000.
        {2000, 2, 29, "\""},
        {2026, 11, 7, "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + " separator " + c.separator);
        // The clock pin stands in the head, so Date is already replaced when the scripts in the
        // body run.
        std::string page =
            "<html><head><title>date</title>\r\n" + ClockPin(c.year, c.month, c.day) + "</head><body>\r\n";
        for (int format = 0; format <= 10; ++format)
            page += "<div id=\"f" + std::to_string(format) + "\">" +
                    SnippetFor(c.year, c.month, c.day, format, c.separator) + "</div>\r\n";
        page += "</body></html>\r\n";

        TempFolder folder;
        const std::string file = folder / "page.htm";
        WriteFile(file, page);
        LoadedPage loaded = LoadInBrowser(file);
        ASSERT_TRUE(loaded.loaded) << loaded.failure;

        // The expected texts come from the form's own list, built for the day the page's clock is
        // pinned to. Item and div share the format's number, so list order and format numbers must
        // stay in step.
        const CurrentDateForm examples(c.year, c.month, c.day);
        for (int format = 0; format <= 10; ++format)
            EXPECT_EQ(WrittenTextIn(loaded.dom, "f" + std::to_string(format)),
                      ReplaceSlashes(examples.cmbFormat.items[format], c.separator))
                << "format " << format;
        // Compares the year with the case's own number as well, so a mistake made alike by the
        // list and the script would still show.
        EXPECT_EQ(WrittenTextIn(loaded.dom, "f10"), std::to_string(c.year));
    }
}

namespace {

// The modern snippet's <time> in <div id="name">: its datetime and text.
std::string ModernWrittenIn(const std::string& dom, const std::string& name)
{
    // Each search starts where the one before ended, and a failed one passes npos on, so the later
    // ones fail too. A closing div before the end of the time element means that the element
    // belongs to a later div, and this one counts as empty.
    const std::size_t div = dom.find("<div id=\"" + name + "\">");
    const std::size_t time = dom.find("<time datetime=\"", div);
    const std::size_t end = dom.find("</time>", time);
    if (div == std::string::npos || time == std::string::npos || end == std::string::npos ||
        dom.find("</div>", div) < end)
        return "(nothing written in " + name + ")";
    // 16 is the length of the opening text up to and including the quote before the datetime.
    // Replacing the quote and bracket after it leaves, for example, "1999-01-05 1-5-99". Entities
    // are decoded last, so a separator such as "&" is compared as the character itself.
    std::string written = dom.substr(time + 16, end - time - 16);
    ReplaceAll("\">", " ", written);
    return FromMarkupText(written);
}

} // namespace

// Same layout as the classic test, but the page declares en-US: the expected names and field order
// are the English ones of the dialog's list.
TEST(CurrentDateInBrowser, ModernFormWritesTheDialogsExamplesInAnEnUsPage)
{
    struct Case {
        int year, month, day;
        std::string separator;
    };
    const Case cases[] = {
        {1999, 1, 5, "-"},
        {2000, 2, 29, "\""},
        {2005, 12, 25, "&"},
        {2026, 11, 7, "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + " separator " + c.separator);
        // The error recorder comes before the other scripts, so that it is in place when they run.
        std::string page = "<html lang=\"en-US\"><head><title>date</title>\r\n" + ScriptErrorRecorder() +
                           ClockPin(c.year, c.month, c.day) + "</head><body>\r\n";
        for (int format = 0; format <= 10; ++format) {
            CurrentDateForm form(c.year, c.month, c.day);
            page +=
                "<div id=\"f" + std::to_string(format) + "\">" +
                ModernSnippetOf(form, {{"cmbFormat", "#" + std::to_string(format)}, {"txtSeparator", c.separator}}) +
                "</div>\r\n";
        }
        page += "</body></html>\r\n";

        TempFolder folder;
        const std::string file = folder / "page.htm";
        WriteFile(file, page);
        LoadedPage loaded = LoadInBrowser(file);
        ASSERT_TRUE(loaded.loaded) << loaded.failure;
        EXPECT_EQ(ScriptErrors(loaded), "");

        // Each buffer holds its text and the closing zero: 10 + 1 for "1999-01-05", 7 + 1 for
        // "1999-01" and 4 + 1 for "1999". A year of more than four digits would be cut short.
        char day[11], month[8], year[5];
        std::snprintf(day, sizeof day, "%04d-%02d-%02d", c.year, c.month, c.day);
        std::snprintf(month, sizeof month, "%04d-%02d", c.year, c.month);
        std::snprintf(year, sizeof year, "%04d", c.year);
        // The datetime is as precise as the text: the month alone for the month's name and number.
        const std::string datetimes[] = {day, day, day, day, day, day, day, month, month, day, year};
        const CurrentDateForm examples(c.year, c.month, c.day);
        for (int format = 0; format <= 10; ++format)
            EXPECT_EQ(ModernWrittenIn(loaded.dom, "f" + std::to_string(format)),
                      datetimes[format] + " " + ReplaceSlashes(examples.cmbFormat.items[format], c.separator))
                << "format " << format;
    }
}
