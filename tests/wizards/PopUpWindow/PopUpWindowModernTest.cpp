// The Pop-Up Window's modern form, compared whole and byte for byte.

#include <gtest/gtest.h>

#include "readers/ModernReading.h"
#include "tests/support/ExpectedModern.h"
#include "tests/support/ExpectedSnippet.h"
#include "tests/support/FormRun.h"
#include "wizards/PopUpWindow/PopUpWindowForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// Goes to Wrapped as the label in the runs with oldEditor false; the runs with oldEditor true are
// compared without it.
const char* const kLabel = "[Pop-Up Window Code (will not appear in browser)]";
// The features string for kImage's 300 by 200 with no feature chosen. kImage sets neither txtTop
// nor txtLeft, so the zeros for them here are what the form writes by default. The order of the
// names matters too, since the snippets are compared as whole strings.
const char* const kClosed =
    "toolbar=0,location=0,directories=0,status=0,menubar=0,scrollbars=0,resizable=0,width=300,height=200,top=0,left=0";

// The required fields filled in, for an image link.
const Settings kImage = {
    {"txtURL", "popup.htm"}, {"txtImageURL", "www.example.com/open.gif"}, {"txtWidth", "300"}, {"txtHeight", "200"}};

// Appends instead of replacing, so a control that is in both lists occurs twice and the later
// entry has to win when the settings are applied in order: kImage with a txtWidth of "abc" added
// is expected to give width=abc, not 300. The first list is taken by value, which leaves the
// shared kImage unchanged.
Settings With(Settings settings, const Settings& more)
{
    settings.insert(settings.end(), more.begin(), more.end());
    return settings;
}

// Builds the expected element by plain concatenation and escapes nothing, so callers pass each
// value in its written form. The id 1234567 stands both in data-caprello-id and at the end of the
// window name; the two must agree with the id that ModernSnippetOf uses when a caller gives none.
// The button is a link as well: only the activation and the content tell it from the image.
std::string Element(const std::string& activation, const std::string& features, const std::string& link,
                    const std::string& content)
{
    return "<span data-caprello=\"pop-up-window\" data-caprello-id=\"1234567\" data-activation=\"" + activation +
           "\" data-features=\"" + features + "\"><a href=\"" + link +
           "\" target=\"CaprelloWindow1234567\" rel=\"noopener\">" + content + "</a></span>";
}

// Like Element, puts both values in as they are given, so they must already be escaped.
std::string Image(const std::string& src, const std::string& alt)
{
    return "<img src=\"" + src + "\" alt=\"" + alt + "\" />";
}

// Makes a new form for each call, so no setting of one case is left over in the next.
std::string ModernOf(const Settings& settings, OutputForm output = OutputForm::Modern, bool oldEditor = false)
{
    PopUpWindowForm form;
    return ModernSnippetOf(form, settings, output, oldEditor);
}

} // namespace

TEST(PopUpWindowModern, ALinkToThePageThatTheScriptOpensInTheNamedWindow)
{
    const std::string image = Image("http://www.example.com/open.gif", "Open in a new window");
    // clang-format off
    const struct { const char* what; Settings settings; std::string expected; } cases[] = {
        {"image", kImage, Element("image", kClosed, "popup.htm", image)},
        {"image with its own text", With(kImage, {{"txtAltText", "Our prices"}}),
         Element("image", kClosed, "popup.htm", Image("http://www.example.com/open.gif", "Our prices"))},
        {"button", With(kImage, {{"optButton", "1"}, {"txtCaption", " Open it "}}), Element("button", kClosed, "popup.htm", "Open it")},
        {"every feature, the size and place trimmed",
         With(kImage, {{"chkMenuBar", "1"}, {"chkResizable", "1"}, {"chkScrollBars", "1"}, {"chkStatusBar", "1"},
                       {"chkToolbar", "1"}, {"chkLocation", "1"}, {"chkDirectoryButtons", "1"}, {"txtWidth", " 640 "},
                       {"txtHeight", "480"}, {"txtTop", " 10"}, {"txtLeft", "20 "}}),
         Element("image", "toolbar=1,location=1,directories=1,status=1,menubar=1,scrollbars=1,resizable=1,width=640,height=480,top=10,left=20",
                 "popup.htm", image)},
        {"the status bar alone, in the fourth place", With(kImage, {{"chkStatusBar", "1"}, {"txtWidth", "abc"}}),
         Element("image", "toolbar=0,location=0,directories=0,status=1,menubar=0,scrollbars=0,resizable=0,width=abc,height=200,top=0,left=0",
                 "popup.htm", image)},
        {"a hyperlink type", With(kImage, {{"cmbProtocol", "file://"}, {"txtURL", " c:/pages/a.htm "}}),
         Element("image", kClosed, "file://c:/pages/a.htm", image)},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Modern output carries the effect's script right behind the element, inside the wrapper.
        EXPECT_EQ(ModernOf(c.settings), Wrapped(kLabel, c.expected + InlineEffectScript("pop-up-window"))) << c.what;
        // The shared form differs from the one above by the missing script alone; element and
        // wrapper stay the same.
        EXPECT_EQ(ModernOf(c.settings, OutputForm::ModernShared), Wrapped(kLabel, c.expected)) << c.what;
        // For the old editor the wrapper goes too, which leaves the bare element.
        EXPECT_EQ(ModernOf(c.settings, OutputForm::ModernShared, true), c.expected) << c.what;
    }
}

TEST(PopUpWindowModern, TheWindowIsNamedByTheSnippetsId)
{
    PopUpWindowForm form;
    const std::string snippet = ModernSnippetOf(form, kImage, OutputForm::ModernShared, true, "42");
    // Equal positions mean that the first data-caprello-id in the snippet is the one with the
    // value 42; with another id the left search would find nothing and return npos.
    EXPECT_EQ(snippet.find("data-caprello-id=\"42\""), snippet.find("data-caprello-id=")) << snippet;
    // The window's name has to follow the id, because a browser reuses a window that already has
    // the target's name: two snippets with one name would open their pages in the same window.
    EXPECT_NE(snippet.find("target=\"CaprelloWindow42\""), std::string::npos) << snippet;
}

TEST(PopUpWindowModern, TypedValuesLandEscaped)
{
    // clang-format off
    // As attribute values, and as the button's caption (where a quote is as it is).
    const struct { const char* typed; const char* written; const char* text; } cases[] = {
        {"a&b", "a&amp;b", "a&amp;b"},
        {"\"><script>x</script>", "&quot;&gt;&lt;script&gt;x&lt;/script&gt;", "\"&gt;&lt;script&gt;x&lt;/script&gt;"},
        {"it's", "it's", "it's"},
        {"\xF0\x9F\xAA\x9F f\xC3\xAA\x6E\xC3\xAA\x74re e\xCC\x81", "\xF0\x9F\xAA\x9F f\xC3\xAA\x6E\xC3\xAA\x74re e\xCC\x81", "\xF0\x9F\xAA\x9F f\xC3\xAA\x6E\xC3\xAA\x74re e\xCC\x81"},
        {"\xD9\x86\xD8\xA7\xD9\x81\xD8\xB0\xD8\xA9 \xE0\xA4\x96\xE0\xA4\xBF\xE0\xA4\xA1\xE0\xA4\xBC\xE0\xA4\x95\xE0\xA5\x80", "\xD9\x86\xD8\xA7\xD9\x81\xD8\xB0\xD8\xA9 \xE0\xA4\x96\xE0\xA4\xBF\xE0\xA4\xA1\xE0\xA4\xBC\xE0\xA4\x95\xE0\xA5\x80", "\xD9\x86\xD8\xA7\xD9\x81\xD8\xB0\xD8\xA9 \xE0\xA4\x96\xE0\xA4\xBF\xE0\xA4\xA1\xE0\xA4\xBC\xE0\xA4\x95\xE0\xA5\x80"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // One written form serves four places: the width within data-features, the link's address,
        // the image's address and its alternative text.
        const std::string w = c.written;
        EXPECT_EQ(ModernOf({{"txtURL", c.typed},
                            {"cmbProtocolImage", "(none)"},
                            {"txtImageURL", c.typed},
                            {"txtAltText", c.typed},
                            {"txtWidth", c.typed},
                            {"txtHeight", "1"}},
                           OutputForm::ModernShared, true),
                  Element("image",
                          "toolbar=0,location=0,directories=0,status=0,menubar=0,scrollbars=0,resizable=0,width=" + w +
                              ",height=1,top=0,left=0",
                          w, Image(w, w)))
            << c.typed;
        // Here only the caption holds the typed value, and it lands between tags instead of in an
        // attribute. That is why the expected string is c.text, in which a double quote stays as
        // typed while the angle brackets and the ampersand are still escaped.
        EXPECT_EQ(ModernOf({{"txtURL", "p.htm"},
                            {"optButton", "1"},
                            {"txtCaption", c.typed},
                            {"txtWidth", "1"},
                            {"txtHeight", "1"}},
                           OutputForm::ModernShared, true),
                  Element("button",
                          "toolbar=0,location=0,directories=0,status=0,menubar=0,scrollbars=0,resizable=0,width=1,"
                          "height=1,top=0,left=0",
                          "p.htm", c.text))
            << c.typed;
    }
}

TEST(PopUpWindowModern, TheWindowThatOpensAsThePageLoadsIsRefusedFirst)
{
    const std::string why =
        "Today's browsers block a pop-up window that a page opens as it loads: they open one only "
        "when the visitor clicks. Choose Image or Button to open the window from a link or a button.";
    // The second settings hold nothing but the option, with no address and no size. Getting the
    // same refusal for them proves that this check comes before those for the required fields.
    for (const Settings& settings : {With(kImage, {{"optOnLoad", "1"}}), Settings{{"optOnLoad", "1"}}}) {
        PopUpWindowForm form;
        const Outcome outcome = RunModernForm(form, settings);
        // Has to stop the test on failure, since the next lines read through the refusal.
        ASSERT_FALSE(outcome.ok());
        EXPECT_EQ(outcome.refusal->message, why);
        EXPECT_EQ(outcome.refusal->control, "optOnLoad");
    }
    // The refusal belongs to the modern form only: the classic one still accepts a window that
    // opens on load.
    PopUpWindowForm classic;
    EXPECT_TRUE(RunForm(classic, With(kImage, {{"optOnLoad", "1"}})).ok());
}

TEST(PopUpWindowModern, AnImageNeedsItsText)
{
    PopUpWindowForm form;
    // A single blank replaces the default text and counts as no text at all.
    const Outcome outcome = RunModernForm(form, With(kImage, {{"txtAltText", " "}}));
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.refusal->message,
              "Please specify the image's text, which readers who cannot see the image are given.");
    EXPECT_EQ(outcome.refusal->control, "txtAltText");
    // The classic checks first; a button needs none; the classic form has no such text.
    PopUpWindowForm noWidth, button, plain, classic;
    // Width and alternative text are both missing here, and the width is reported. The settings
    // are written out because With can only add to kImage, which already brings a width.
    EXPECT_EQ(
        RunModernForm(noWidth, {{"txtURL", "a.htm"}, {"txtImageURL", "i.gif"}, {"txtAltText", ""}}).refusal->message,
        "Please specify a width");
    EXPECT_TRUE(
        RunModernForm(button, With(kImage, {{"optButton", "1"}, {"txtCaption", "Go"}, {"txtAltText", ""}})).ok());
    // Compares two classic snippets, one with the text set to empty and one without the setting,
    // to show that the classic output does not depend on it.
    EXPECT_EQ(SnippetOf(classic, With(kImage, {{"txtAltText", ""}})), SnippetOf(plain, kImage));
}

TEST(PopUpWindowModern, ReadsBackIntoTheSettingsThatMakeIt)
{
    // clang-format off
    const struct { Settings settings; std::vector<std::string> controls; } cases[] = {
        {kImage, {"txtURL=popup.htm", "txtWidth=300", "txtHeight=200", "txtTop=0", "txtLeft=0",
                  "txtImageURL=http://www.example.com/open.gif", "txtAltText=Open in a new window"}},
        {With(kImage, {{"cmbProtocol", "https://"}, {"txtURL", "a.example/?x=1&y=2"}, {"optButton", "1"}, {"txtCaption", "<Open> \"it\""},
                       {"chkStatusBar", "1"}, {"chkDirectoryButtons", "1"}, {"txtTop", "5"}, {"txtLeft", "6"}}),
         {"txtURL=https://a.example/?x=1&y=2", "chkDirectoryButtons=1", "chkStatusBar=1", "txtWidth=300", "txtHeight=200",
          "txtTop=5", "txtLeft=6", "optButton=1", "txtCaption=<Open> \"it\""}},
        {With(kImage, {{"cmbProtocolImage", "(none)"}, {"txtImageURL", "i&.gif"}, {"txtAltText", "Prices & more"}}),
         {"txtURL=popup.htm", "txtWidth=300", "txtHeight=200", "txtTop=0", "txtLeft=0", "cmbProtocolImage=(none)",
          "txtImageURL=i&.gif", "txtAltText=Prices & more"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        const std::string snippet = ModernOf(c.settings, OutputForm::ModernShared);
        // Searching for the span skips whatever the wrapper puts before the element.
        const auto root = reading::ReadStartTag(snippet, snippet.find("<span"));
        ASSERT_TRUE(root);
        // The reader is picked by the effect named in the tag itself, not by the test.
        const reading::Candidates read = reading::ModernReaderOf(root->effect())->read(*root);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].snippetId, "1234567");
        // Compares names, values and their order.
        EXPECT_EQ(read[0].controls, c.controls);
        // Closes the circle: the controls just read, applied to a new form, must give the same
        // snippet byte for byte.
        EXPECT_EQ(ModernOf(SettingsFrom(read[0].controls), OutputForm::ModernShared), snippet);
    }
}
