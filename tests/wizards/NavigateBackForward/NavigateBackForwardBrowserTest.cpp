// The Navigate Back/Forward snippet in headless Chromium and Firefox: the written controls step
// through the browser's history.

#include <gtest/gtest.h>

#include "readers/ControlSetting.h"
#include "tests/support/Browser.h"
#include "tests/support/FormRun.h"
#include "wizards/NavigateBackForward/NavigateBackForwardForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

std::string Snippet(const Settings& settings, bool oldEditor = false)
{
    NavigateBackForwardForm form;
    return SnippetOf(form, settings, oldEditor);
}

// A script placed after the snippet: it replaces history.go by a recorder, clicks every
// button and image link the snippet wrote, in page order, and lists the steps asked for in
// the element "steps".
const std::string kClickEveryControl =
    "<pre id=\"steps\"></pre>\r\n"
    "<script>\r\n"
    "var steps = [];\r\n"
    "history.go = function (n) { steps.push(n); document.getElementById('steps').textContent = steps.join(' '); };\r\n"
    "var controls = document.querySelectorAll('#snippet input[type=button], #snippet a');\r\n"
    "var i = 0;\r\n"
    "function next() { if (i < controls.length) { controls[i++].click(); setTimeout(next, 50); } }\r\n"
    "next();\r\n"
    "</script>\r\n";

std::string Between(const std::string& dom, const std::string& open, const std::string& close)
{
    const std::size_t start = dom.find(open);
    if (start == std::string::npos)
        return "(missing)";
    const std::size_t end = dom.find(close, start + open.size());
    return dom.substr(start + open.size(), end - start - open.size());
}

LoadedPage Load(const std::string& snippet, const std::string& after)
{
    TempFolder folder;
    const std::string page = folder / "page.htm";
    WriteFile(page, PageWithSnippet(snippet + after));
    return LoadInBrowser(page, {2000});
}

} // namespace

TEST(NavigateBackForwardInBrowser, ControlsAskForOneStepBackAndForward)
{
    struct Case {
        const char* name;
        std::string snippet;
        const char* steps;
        int buttons, images;
    };
    const Case cases[] = {
        {"two buttons",
         Snippet({{"optButtonBack", "1"},
                  {"txtCaptionBack", "Don't go"},
                  {"optButtonForward", "1"},
                  {"txtCaptionForward", "Onward"}}),
         "-1 1", 2, 0},
        {"two images", Snippet({{"txtImageURLBack", "back.gif"}, {"txtImageURLForward", "fwd.gif"}}), "-1 1", 0, 2},
        {"forward image only", Snippet({{"chkBack", "0"}, {"txtImageURLForward", "fwd.gif"}}), "1", 0, 1},
        {"old editor, back button and forward image",
         Snippet({{"optButtonBack", "1"}, {"txtCaptionBack", "Back"}, {"txtImageURLForward", "fwd.gif"}}, true), "-1 1",
         1, 1},
    };
    for (const Case& c : cases) {
        LoadedPage loaded = Load(c.snippet, kClickEveryControl);
        ASSERT_TRUE(loaded.loaded) << loaded.failure;
        EXPECT_EQ(Between(loaded.dom, "<pre id=\"steps\">", "</pre>"), c.steps) << c.name << "\n" << loaded.dom;

        // Written elements, not the script's text: the document serialises them with
        // lower-case attribute names and quoted values.
        const std::string written = Between(loaded.dom, "<div id=\"snippet\">", "<pre id=\"steps\">");
        int buttons = 0, images = 0;
        for (std::size_t at = 0; (at = written.find("<input type=\"button\" onclick=", at)) != std::string::npos; ++at)
            ++buttons;
        for (std::size_t at = 0; (at = written.find("<img src=\"", at)) != std::string::npos; ++at)
            ++images;
        EXPECT_EQ(buttons, c.buttons) << c.name;
        EXPECT_EQ(images, c.images) << c.name;
    }
}

TEST(NavigateBackForwardInBrowser, TheButtonShowsItsCaptionAndTheImageItsUrl)
{
    LoadedPage loaded = Load(Snippet({{"optButtonBack", "1"},
                                      {"txtCaptionBack", "Don't \"go\""},
                                      {"txtImageURLForward", "http://example.com/f.gif  "}}),
                             "");
    ASSERT_TRUE(loaded.loaded);
    // The apostrophe and the double quotes show as typed.
    EXPECT_NE(loaded.dom.find("<input type=\"button\" onclick=\"history.go(-1);\" value=\"Don't &quot;go&quot;\">"),
              std::string::npos)
        << loaded.dom;
    EXPECT_NE(loaded.dom.find("<a href=\"javascript:history.go(1);\"><img src=\"http://example.com/f.gif\" "
                              "border=\"0\" vspace=\"0\" hspace=\"0\"></a>"),
              std::string::npos)
        << loaded.dom;
}
