// The Status Text snippet in headless Chromium and Firefox: the text moves through the window's status.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/Browser.h"
#include "tests/support/ScrollFrames.h"
#include "wizards/StatusText/StatusTextForm.h"

using namespace caprello;
using namespace caprello::test;

TEST(StatusTextInBrowser, TheTextScrollsThroughTheStatusInAWindowOf100)
{
    StatusTextForm form;
    form.txtText.text = "\"Hi\""; // the quotes must survive the escaping into the script
    FixedSnippetId ids("1234567");
    Outcome outcome = form.generate({false, ids});
    ASSERT_TRUE(outcome.ok());

    TempFolder folder;
    const std::string page = folder / "page.htm";
    // Current browsers show no status bar: the recorder polls window.status.
    WriteFile(page, PageWithSnippet(outcome.snippet + FrameRecorder("window.status", 107)));
    LoadedPage loaded = LoadInBrowser(page, {8000});
    ASSERT_TRUE(loaded.loaded) << loaded.failure;

    // It starts just beyond the right end of the 100 characters, moves one character to the
    // left per step until it has gone, and starts again.
    const std::string text = "\"Hi\"";
    std::string expected;
    for (int spaces = 101; spaces >= 0; --spaces)
        expected += Frame(spaces, text.substr(0, std::max(0, 100 - spaces)));
    for (std::size_t gone = 1; gone < text.size(); ++gone)
        expected += Frame(0, text.substr(gone));
    expected += Frame(102, "") + Frame(101, "");
    EXPECT_EQ(RecordedFrames(loaded.dom), expected) << loaded.dom;
}

TEST(StatusTextInBrowser, LeavesTheWindowsScrollAndThePageTextAlone)
{
    StatusTextForm form;
    form.txtText.text = "a-->b"; // a typed --> must not end the wrapper's comment
    FixedSnippetId ids("1234567");
    Outcome outcome = form.generate({false, ids});
    ASSERT_TRUE(outcome.ok());

    // Another script of the page scrolls the window; the page's visible text is recorded.
    const std::string probe =
        "<pre id=\"probe\"></pre>\r\n"
        "<script>\r\n"
        "var own = String(window.scroll).indexOf('[native code]') >= 0;\r\n"
        "var shown = '', nodes = document.getElementById('snippet').childNodes;\r\n"
        "for (var k = 0; k < nodes.length; k++)\r\n"
        "  if (nodes[k].nodeType == 3) shown += nodes[k].nodeValue;\r\n"
        "document.getElementById('probe').textContent = (own ? 'native' : 'replaced') +\r\n"
        "  ' [' + shown.replace(/\\s+/g, '') + ']';\r\n"
        "</script>\r\n";
    TempFolder folder;
    const std::string page = folder / "page.htm";
    WriteFile(page, PageWithSnippet(outcome.snippet) + probe);
    LoadedPage loaded = LoadInBrowser(page, {1000});
    ASSERT_TRUE(loaded.loaded) << loaded.failure;
    EXPECT_NE(loaded.dom.find("<pre id=\"probe\">native []</pre>"), std::string::npos) << loaded.dom;
}
