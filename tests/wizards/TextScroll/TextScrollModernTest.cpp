// The Text Scroll's modern form, compared whole and byte for byte: a read-only field named by
// the text, the speed and width for its script, which scrolls it and adds the pause button.

#include <gtest/gtest.h>

#include "tests/support/ExpectedModern.h"
#include "tests/support/ExpectedSnippet.h"
#include "tests/support/FormRun.h"
#include "tests/support/ModernReadBack.h"
#include "wizards/TextScroll/TextScrollForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// The width is written twice, for the script and as the field's size, and both must be the same
// number. The value and the name are separate arguments because a text with line breaks is written
// differently in each. Nothing is escaped here, so callers pass the written form.
std::string Root(const std::string& delay, const std::string& width, const std::string& value, const std::string& name)
{
    return "<span data-caprello=\"text-scroll\" data-caprello-id=\"1234567\" data-delay=\"" + delay +
           "\" data-width=\"" + width + "\"><input type=\"text\" readonly=\"readonly\" size=\"" + width +
           "\" value=\"" + value + "\" aria-label=\"" + name + "\" /></span>";
}

} // namespace

// The delay falls as the speed rises: speed 75 gives 25, and the ends 0 and 100 give 99 and 1, so
// the delay does not reach 0. Settings left out give a delay of 50 and a width of 15. The width "
// 7.5 " is trimmed and rounded to 8, and 32767 is the largest that the form takes.
TEST(TextScrollModern, SpeedsAndWidthsWithTheScriptInline)
{
    // clang-format off
    const struct { Settings settings; std::string delay, width; } cases[] = {
        {{{"txtText", "Welcome"}}, "50", "15"},
        {{{"txtText", "Welcome"}, {"sldSpeed", "0"}, {"txtWidth", " 7.5 "}}, "99", "8"},
        {{{"txtText", "Welcome"}, {"sldSpeed", "100"}, {"txtWidth", "1"}}, "1", "1"},
        {{{"txtText", "Welcome"}, {"sldSpeed", "75"}, {"txtWidth", "32767"}}, "25", "32767"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // A new form for each case, so that a speed or width set by one case cannot reach the
        // next.
        TextScrollForm form;
        EXPECT_EQ(ModernSnippetOf(form, c.settings),
                  Wrapped("[Text Scroll: 'Welcome']",
                          Root(c.delay, c.width, "Welcome", "Welcome") + InlineEffectScript("text-scroll")));
    }
}

TEST(TextScrollModern, SharedScriptLeavesTheMarkupAlone)
{
    TextScrollForm form;
    EXPECT_EQ(ModernSnippetOf(form, {{"txtText", "Welcome"}}, OutputForm::ModernShared),
              Wrapped("[Text Scroll: 'Welcome']", Root("50", "15", "Welcome", "Welcome")));
}

TEST(TextScrollModern, OldEditorGetsNoWrapper)
{
    TextScrollForm form;
    // The old editor setting removes the wrapper but not the script, which depends on the output
    // form alone.
    EXPECT_EQ(ModernSnippetOf(form, {{"txtText", "Welcome"}}, OutputForm::Modern, true),
              Root("50", "15", "Welcome", "Welcome") + InlineEffectScript("text-scroll"));
}

TEST(TextScrollModern, HostileTextLandsEscapedAndOnOneLineInTheField)
{
    // The field shows one line: each line break a blank, as the classic scroll shows it; its
    // name keeps the text as typed: CR LF and CR as they are (a reference to a CR is an error
    // in an HTML page), a lone LF as a reference (an XML parser would read it as a blank).
    TextScrollForm form;
    // Holds a CR LF, a lone CR and a lone LF, and an ampersand reference typed as text. In the
    // field's value each break becomes one blank, the CR LF pair included; in the name each
    // becomes one line feed reference. The typed reference has its own ampersand escaped in both,
    // so that a browser shows it as typed. The wrapper's label follows other rules: there the
    // less-than sign stays and the breaks are plain line feeds.
    const std::string text = " <b>&amp;\"x'\r\ny\rz\n\U0001F44D\U0001F3FD\u0915\u094D\u0937 ";
    EXPECT_EQ(ModernSnippetOf(form, {{"txtText", text}}, OutputForm::ModernShared),
              Wrapped("[Text Scroll: ' <b&gt;&amp;&quot;x'\ny\nz\n\U0001F44D\U0001F3FD\u0915\u094D\u0937 ']",
                      Root("50", "15", " &lt;b&gt;&amp;amp;&quot;x' y z \U0001F44D\U0001F3FD\u0915\u094D\u0937 ",
                           " &lt;b&gt;&amp;amp;&quot;x'&#10;y&#10;z&#10;\U0001F44D\U0001F3FD\u0915\u094D\u0937 ")));
}

TEST(TextScrollModern, ButtonTextsOtherThanPauseAndPlayAreWrittenForTheScript)
{
    const std::string root = Root("50", "15", "Willkommen", "Willkommen");
    // Cuts the expected element just before the end of the span's start tag, so that further
    // attributes can be put in after data-width. The first closing bracket is the right one
    // because no attribute value before it contains one.
    const std::string open = root.substr(0, root.find('>'));
    // clang-format off
    const struct { Settings labels; std::string attributes; } cases[] = {
        {{}, ""},
        {{{"txtPauseLabel", "Pause"}, {"txtPlayLabel", "Play"}}, ""},
        {{{"txtPauseLabel", "Anhalten"}, {"txtPlayLabel", "Abspielen"}}, " data-pause=\"Anhalten\" data-play=\"Abspielen\""},
        {{{"txtPauseLabel", "Stop & \"wait\" <here>"}}, " data-pause=\"Stop &amp; &quot;wait&quot; &lt;here&gt;\""},
        {{{"txtPlayLabel", " Go "}}, " data-play=\" Go \""},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Each label is independent: one that equals its default "Pause" or "Play" is left out,
        // and changing one does not write the other. The blanks around " Go " are kept, unlike
        // those around a width.
        Settings settings = {{"txtText", "Willkommen"}};
        settings.insert(settings.end(), c.labels.begin(), c.labels.end());
        TextScrollForm form;
        // The rest of root starts with the bracket that closes the start tag, so an empty
        // attribute string gives root back unchanged.
        EXPECT_EQ(ModernSnippetOf(form, settings, OutputForm::ModernShared),
                  Wrapped("[Text Scroll: 'Willkommen']", open + c.attributes + root.substr(open.size())))
            << c.attributes;
    }
}

// Zero and negative widths are numbers within the accepted range, so they get their own message,
// while "wide" gets the one that names the range. A label of blanks is refused just like an empty
// one.
TEST(TextScrollModern, RefusesAFieldWithoutWidthAndWhatTheClassicRefuses)
{
    // clang-format off
    const struct { Settings settings; const char* control; const char* message; } cases[] = {
        {{{"txtText", "Welcome"}, {"txtWidth", "0"}}, "txtWidth",
         "A field narrower than 1 character shows no text: please enter a character width of at least 1"},
        {{{"txtText", "Welcome"}, {"txtWidth", "-3"}}, "txtWidth",
         "A field narrower than 1 character shows no text: please enter a character width of at least 1"},
        {{{"txtText", "  "}}, "txtText", "Please enter some text"},
        {{{"txtText", "Welcome"}, {"txtWidth", " "}}, "txtWidth", "Please enter a character width"},
        {{{"txtText", "Welcome"}, {"txtWidth", "wide"}}, "txtWidth", "Please enter a character width from -32768 to 32767"},
        {{{"txtText", "Welcome"}, {"txtPauseLabel", " "}}, "txtPauseLabel",
         "Please enter the text of the button that pauses the scroll"},
        {{{"txtText", "Welcome"}, {"txtPlayLabel", ""}}, "txtPlayLabel",
         "Please enter the text of the button that plays the scroll"},
    };
    // clang-format on
    for (const auto& c : cases) {
        TextScrollForm form;
        const Outcome outcome = RunModernForm(form, c.settings);
        // Stops here on failure, as the refusal is read next; the message tells which case it was.
        ASSERT_FALSE(outcome.ok()) << c.message;
        EXPECT_EQ(outcome.refusal->message, c.message);
        EXPECT_EQ(outcome.refusal->control, c.control);
    }
    // The classic form still writes a field of no width.
    TextScrollForm classic;
    // Relies on the first case being the width of 0; keep it first when adding cases.
    EXPECT_TRUE(RunForm(classic, cases[0].settings).ok());
}

// The second text is the hard one: its typed references must come back as typed characters and not
// be decoded once too often, and its line break can be recovered only from the field's name,
// because the value has a blank there.
TEST(TextScrollModern, ReadsBackIntoTheSettingsThatMakeIt)
{
    // clang-format off
    const Settings cases[] = {
        {{"txtText", "Welcome"}},
        {{"txtText", " <b>&amp;\"x'\r\ny\U0001F44D\U0001F3FD &#65; "}, {"sldSpeed", "0"}, {"txtWidth", "3"}},
        {{"txtText", "fast"}, {"sldSpeed", "100"}, {"txtWidth", "32767"}},
        {{"txtText", "Willkommen"}, {"txtPauseLabel", "Anhalten & <warten>"}, {"txtPlayLabel", " Los "}},
    };
    // clang-format on
    for (const Settings& settings : cases)
        for (OutputForm output : {OutputForm::Modern, OutputForm::ModernShared}) {
            TextScrollForm form;
            // Uses the id "5" instead of the usual 1234567, and runs with the script inline as
            // well as shared, so reading back has to work with and without a script behind the
            // element.
            ExpectReadsBackTheSame<TextScrollForm>(ModernSnippetOf(form, settings, output, false, "5"), "text-scroll",
                                                   output);
        }
}
