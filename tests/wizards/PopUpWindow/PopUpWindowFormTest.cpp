// The Pop-Up Window form as caprello-snippet drives it: controls set by name, then OK.

#include <gtest/gtest.h>

#include "generators/PopUpWindow.h"
#include "readers/ControlSetting.h"
#include "tests/support/FormRun.h"
#include "wizards/PopUpWindow/PopUpWindowForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// Drives PopUpWindowForm without a window: named control settings go in, and out comes either a
// snippet or a refusal with a message. Most tests compare the snippet with one that Generated()
// makes straight from a hand-written settings record, so they check how the form fills that record
// and not the HTML itself. Settings are applied in their listed order, and several cases depend on
// it. Other tests set the controls directly and look at what the form then shows: the chosen list
// entries, the visible fields and the kept text.
Outcome RunForm(const Settings& settings, bool oldEditor = false)
{
    // A new form per call, so no control state carries over from an earlier case.
    PopUpWindowForm form;
    // The test:: is needed: the bare name would find this function first, and its parameters do
    // not fit.
    return test::RunForm(form, settings, oldEditor);
}

std::string Generated(const PopUpWindowSettings& settings, bool oldEditor = false)
{
    // This id differs from the 1234567 in the record's window name. If the generator put an id of
    // its own into the snippet, the result would not match the form's run.
    FixedSnippetId ids("1");
    return GeneratePopUpWindow(settings, {oldEditor, ids});
}

// The record the form should fill with id 1234567, before the test's own changes.
PopUpWindowSettings Record(PopUpActivation activation)
{
    // Fields not set here, such as top, left and the flags, keep the struct's defaults. A form
    // whose untouched controls gave other values would fail the comparisons.
    PopUpWindowSettings s;
    s.windowName = "CaprelloWindow1234567";
    s.url = "a.htm";
    s.width = "300";
    s.height = "200";
    s.activation = activation;
    return s;
}

// Just enough to pass the checks with the default image option: a page URL, an image URL, a width
// and a height.
const Settings kMinimal = {{"txtURL", "a.htm"}, {"txtImageURL", "i.gif"}, {"txtWidth", "300"}, {"txtHeight", "200"}};

// Appends without merging, so a control named in both lists is set twice and the later value has
// to win. With txtURL "a.htm" from kMinimal and then a"b, the form must end up with a"b.
Settings With(Settings settings, const Settings& more)
{
    // The first list was passed by value, so growing it leaves kMinimal as it was for the next
    // case.
    settings.insert(settings.end(), more.begin(), more.end());
    return settings;
}

} // namespace

TEST(PopUpWindowForm, DefaultsGiveAnImageLinkToThePageAsTyped)
{
    PopUpWindowForm form;
    EXPECT_EQ(form.cmbProtocol.currentText(), "(none)");
    EXPECT_EQ(form.cmbProtocolImage.currentText(), "http://");
    EXPECT_TRUE(form.optImage.checked);
    EXPECT_TRUE(form.txtImageURL.visible);
    EXPECT_FALSE(form.txtCaption.visible);
    EXPECT_EQ(form.helpTopic(), "PopUpWindow");

    Outcome outcome = RunForm(kMinimal);
    // The streamed message is read only when the assertion fails, so a good outcome's empty
    // refusal is not dereferenced.
    ASSERT_TRUE(outcome.ok()) << outcome.refusal->message;
    PopUpWindowSettings expected = Record(PopUpActivation::Image);
    expected.imageUrl = "http://i.gif";
    EXPECT_EQ(outcome.snippet, Generated(expected));
}

// The order is the page URL, then the image URL or the caption as the option demands, then the
// width, then the height. A form with several gaps reports the first of them.
TEST(PopUpWindowForm, ChecksInOrderWithTheirMessages)
{
    struct Case {
        Settings settings;
        const char* message;
    };
    const Case cases[] = {
        {{}, "Please specify a URL"},
        {{{"txtURL", "   "}, {"cmbProtocol", "http://"}, {"txtImageURL", "i"}, {"txtWidth", "1"}, {"txtHeight", "1"}},
         "Please specify a URL"},
        {{{"txtURL", "a"}}, "Please specify an image URL."},
        {{{"txtURL", "a"}, {"txtImageURL", "  "}, {"txtCaption", "c"}}, "Please specify an image URL."},
        {{{"txtURL", "a"}, {"optButton", "1"}, {"txtImageURL", "i"}}, "Please specify a button caption."},
        {{{"txtURL", "a"}, {"optButton", "1"}, {"txtCaption", "  "}}, "Please specify a button caption."},
        {{{"txtURL", "a"}, {"optButton", "1"}, {"txtCaption", "c"}}, "Please specify a width"},
        {{{"txtURL", "a"}, {"optOnLoad", "1"}, {"txtWidth", "  "}, {"txtHeight", "1"}}, "Please specify a width"},
        {{{"txtURL", "a"}, {"optOnLoad", "1"}, {"txtWidth", "1"}}, "Please specify a height"},
        {{{"txtURL", "a"}, {"optOnLoad", "1"}, {"txtWidth", "1"}, {"txtHeight", " "}}, "Please specify a height"},
    };
    for (const Case& c : cases) {
        PopUpWindowForm form;
        Set(form, c.settings);
        FixedSnippetId ids("1234567");
        Outcome outcome = form.generate({false, ids});
        // Has to stop the test here, since the next check dereferences the refusal.
        ASSERT_FALSE(outcome.ok()) << c.message;
        EXPECT_EQ(*outcome.refusal, (Refusal{c.message, "Caprello"}));
        EXPECT_TRUE(outcome.snippet.empty());
    }
}

TEST(PopUpWindowForm, PreviewWarnsAboutFloatingWindows)
{
    PopUpWindowForm form;
    Set(form, kMinimal);
    // Comparing whole optionals makes a missing warning an ordinary failure instead of a read of
    // an empty value.
    EXPECT_EQ(form.previewWarning(), std::optional<std::string>("FloatingWindow"));
}

TEST(PopUpWindowForm, FieldsAreTrimmedComposedAndDefaulted)
{
    struct Case {
        Settings settings;
        PopUpWindowSettings expected;
    };
    // Starts from the record that kMinimal alone should give, so a case spells out just the fields
    // its settings change.
    auto record = [](auto change) {
        PopUpWindowSettings s = Record(PopUpActivation::Image);
        s.imageUrl = "http://i.gif";
        change(s);
        return s;
    };
    const Case cases[] = {
        // the hyperlink type goes before the trimmed URL; "(none)" leaves it alone
        {{{"cmbProtocol", "file://"}, {"txtURL", "  c:/pages/a.htm  "}},
         record([](auto& s) { s.url = "file://c:/pages/a.htm"; })},
        {{{"txtURL", "  pages/a.htm  "}}, record([](auto& s) { s.url = "pages/a.htm"; })},
        {{{"txtImageURL", "  x/i.gif "}, {"cmbProtocolImage", "#3"}},
         record([](auto& s) { s.imageUrl = "ftp://x/i.gif"; })},
        // sizes are trimmed, not checked; empty top and left are 0
        {{{"txtWidth", " abc "}, {"txtHeight", " 300 "}, {"txtTop", "  "}, {"txtLeft", ""}}, record([](auto& s) {
             s.width = "abc";
             s.height = "300";
         })},
        {{{"txtTop", " 5 "}, {"txtLeft", "-7"}}, record([](auto& s) {
             s.top = "5";
             s.left = "-7";
         })},
        // each check box sets its own flag
        {{{"chkStatusBar", "1"}}, record([](auto& s) { s.status = '1'; })},
        {{{"chkMenuBar", "1"},
          {"chkResizable", "1"},
          {"chkScrollBars", "1"},
          {"chkStatusBar", "1"},
          {"chkToolbar", "1"},
          {"chkLocation", "1"},
          {"chkDirectoryButtons", "1"}},
         record([](auto& s) {
             // The flags are characters, not booleans, so a ticked box is '1'. The cases with one
             // box ticked would show a flag wired to the wrong box, which this case with all seven
             // cannot.
             s.menubar = s.resizable = s.scrollbars = s.status = s.toolbar = s.location = s.directories = '1';
         })},
        {{{"chkDirectoryButtons", "1"}}, record([](auto& s) { s.directories = '1'; })},
        // the selected option alone decides; text in hidden fields stays out
        {{{"txtCaption", " Go "}, {"optButton", "1"}}, record([](auto& s) {
             s.activation = PopUpActivation::Button;
             // kMinimal still types "i.gif" into the image field, so the record's image URL must
             // be cleared here to show that the button option ignores it.
             s.imageUrl = "";
             s.caption = "Go";
         })},
        {{{"txtCaption", "Go"}, {"optOnLoad", "1"}}, record([](auto& s) {
             s.activation = PopUpActivation::OnLoad;
             // Both the image URL and the typed caption "Go" must stay out, as a window opened on
             // load has no link or button to show them.
             s.imageUrl = "";
         })},
        {{{"txtCaption", "Go"}, {"optOnLoad", "1"}, {"optImage", "1"}}, record([](auto&) {})},
        // nothing is escaped
        {{{"txtCaption", "Say \"hi\""}, {"optButton", "1"}, {"txtURL", "a\"b"}}, record([](auto& s) {
             s.activation = PopUpActivation::Button;
             s.imageUrl = "";
             s.caption = "Say \"hi\"";
             s.url = "a\"b";
         })},
    };
    for (const Case& c : cases) {
        Outcome outcome = RunForm(With(kMinimal, c.settings));
        ASSERT_TRUE(outcome.ok()) << outcome.refusal->message;
        // The failure is labelled with the first control of the case. Several cases start with
        // txtCaption, so the label alone may not tell them apart.
        EXPECT_EQ(outcome.snippet, Generated(c.expected)) << c.settings.front().first;
    }
}

TEST(PopUpWindowForm, OldEditorReachesTheGenerator)
{
    // The flag goes to both sides, so a form that dropped it would fail wherever the generator's
    // two outputs differ.
    Outcome outcome = RunForm(With(kMinimal, {{"optOnLoad", "1"}}), true);
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.snippet, Generated(Record(PopUpActivation::OnLoad), true));
}

TEST(PopUpWindowForm, TypingAPrefixSwitchesItsListToNone)
{
    PopUpWindowForm form;
    Set(form, {{"cmbProtocol", "http://"}, {"txtURL", "https://example.com/a.htm"}, {"txtImageURL", "mailto:x"}});
    EXPECT_EQ(form.cmbProtocol.currentText(), "(none)");
    EXPECT_EQ(form.cmbProtocolImage.currentText(), "(none)");

    Set(form, {{"cmbProtocolImage", "http://"}, {"txtImageURL", "HTTP://x"}});
    EXPECT_EQ(form.cmbProtocolImage.currentText(), "http://");
}

TEST(PopUpWindowForm, OptionsShowTheirFieldsAndHideTheOthers)
{
    struct Case {
        const char* option;
        bool imageFields, caption;
    };
    // The image option comes last because a new form already has it selected. In this order its
    // fields are first hidden, then stay hidden, then have to come back.
    const Case cases[] = {{"optButton", false, true}, {"optOnLoad", false, false}, {"optImage", true, false}};
    // One form serves all the cases, so the checks cover the change from one option to the next
    // and show that the texts outlive being hidden.
    PopUpWindowForm form;
    Set(form, {{"txtImageURL", "i.gif"}, {"txtCaption", "Go"}});
    for (const Case& c : cases) {
        Set(form, {{c.option, "1"}});
        EXPECT_EQ(form.cmbProtocolImage.visible, c.imageFields) << c.option;
        EXPECT_EQ(form.txtImageURL.visible, c.imageFields) << c.option;
        EXPECT_EQ(form.txtCaption.visible, c.caption) << c.option;
        EXPECT_EQ(form.txtImageURL.text, "i.gif"); // hidden text stays
        EXPECT_EQ(form.txtCaption.text, "Go");
    }
}
