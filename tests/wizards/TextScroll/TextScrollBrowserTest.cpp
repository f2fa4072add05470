// The Text Scroll snippet in headless Chromium and Firefox: the text moves through the field.

#include <gtest/gtest.h>

#include "tests/support/Browser.h"
#include "tests/support/ScrollFrames.h"
#include "wizards/TextScroll/TextScrollForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// The Text Scroll snippet for what the form's fields hold, loaded with three seconds of page
// time while the first `frames` values of its field are recorded.
LoadedPage ScrollInBrowser(const std::string& text, const std::string& width, int frames)
{
    TextScrollForm form;
    form.txtText.text = text;
    form.txtWidth.text = width;
    FixedSnippetId ids("1234567");
    Outcome outcome = form.generate({false, ids});
    EXPECT_TRUE(outcome.ok());

    TempFolder folder;
    const std::string page = folder / "page.htm";
    WriteFile(page, PageWithSnippet(outcome.snippet +
                                    FrameRecorder("document.CaprelloForm1234567.scrolltext.value", frames)));
    return LoadInBrowser(page, {3000});
}

} // namespace

TEST(TextScrollInBrowser, TheTextEntersFromTheRightAndLeavesToTheLeft)
{
    // The quotes must survive the escaping into the script; a width of 3 is a window of 6
    // characters.
    LoadedPage loaded = ScrollInBrowser("\"Hi\"", "3", 13);
    ASSERT_TRUE(loaded.loaded) << loaded.failure;

    // One step per timer call: from just beyond the right edge, one character to the left
    // each time, until the text has left the field; then it starts again.
    const std::string expected = Frame(7, "") + Frame(6, "") + Frame(5, "\"") + Frame(4, "\"H") + Frame(3, "\"Hi") +
                                 Frame(2, "\"Hi\"") + Frame(1, "\"Hi\"") + Frame(0, "\"Hi\"") + Frame(0, "Hi\"") +
                                 Frame(0, "i\"") + Frame(0, "\"") + Frame(8, "") + Frame(7, "");
    EXPECT_EQ(RecordedFrames(loaded.dom), expected) << loaded.dom;
    EXPECT_NE(loaded.dom.find("<input type=\"text\" name=\"scrolltext\" size=\"3\">"), std::string::npos);
}

TEST(TextScrollInBrowser, ALineBreakScrollsAsASpace)
{
    // A width of 8 is a window of 16 characters: the whole text at once.
    LoadedPage loaded = ScrollInBrowser("Hi\r\nthere", "8", 19);
    ASSERT_TRUE(loaded.loaded) << loaded.failure;
    EXPECT_NE(RecordedFrames(loaded.dom).find("[Hi there]"), std::string::npos) << loaded.dom;
}
