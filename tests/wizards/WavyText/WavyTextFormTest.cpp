// The Wavy Text form as caprello-snippet drives it: controls set by name, then OK's steps.

#include <gtest/gtest.h>

#include "generators/WavyText.h"
#include "readers/ControlSetting.h"
#include "tests/support/FormRun.h"
#include "wizards/WavyText/WavyTextForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// Every call builds its own form, so controls that the settings leave out keep their loaded
// defaults. The test:: qualifier is needed because the plain name would find this function first.
Outcome RunForm(const Settings& settings, bool oldEditor = false)
{
    WavyTextForm form;
    return test::RunForm(form, settings, oldEditor);
}

// Expects the text already escaped, so a test states the escaping it wants instead of repeating
// the form's work.
std::string Expected(const std::string& escapedText, const std::string& style, bool oldEditor = false)
{
    FixedSnippetId ids("1234567");
    return GenerateWavyText({escapedText, style}, SnippetEnv{oldEditor, ids});
}

} // namespace

TEST(WavyTextForm, LoadsTheThreeStylesWithTheFirstSelected)
{
    WavyTextForm form;
    EXPECT_EQ(form.cmbStyle.items, (std::vector<std::string>{"Wavy", "Fat Middle", "Skinny Middle"}));
    EXPECT_EQ(form.cmbStyle.currentText(), "Wavy");
    EXPECT_EQ(form.txtText.text, "");
    EXPECT_EQ(form.helpTopic(), "WavyText");
}

// Cases without cmbStyle rely on the first row and expect "0". A style can be set by its name or
// by a zero-based position: "Skinny Middle" and "#2" both give "2".
TEST(WavyTextForm, EscapesTheTextAndPassesTheStylesPosition)
{
    struct Case {
        Settings settings;
        std::string escapedText, style;
    };
    const Case cases[] = {
        {{{"txtText", "Hello"}}, "Hello", "0"},
        {{{"txtText", "Hello"}, {"cmbStyle", "Fat Middle"}}, "Hello", "1"},
        {{{"txtText", "Hello"}, {"cmbStyle", "Skinny Middle"}}, "Hello", "2"},
        {{{"txtText", "Hello"}, {"cmbStyle", "#2"}}, "Hello", "2"},
        {{{"txtText", " "}}, " ", "0"},
        {{{"txtText", "\"quoted\" and 'single'"}}, "\\\"quoted\\\" and 'single'", "0"},
        {{{"txtText", "a\\\"b"}}, "a\\\\\"b", "0"}, // a typed backslash stays before the escape
        {{{"txtText", "one\ntwo"}}, "one\ntwo", "0"},
    };
    for (const Case& c : cases) {
        Outcome outcome = RunForm(c.settings);
        // Stops at the first refused case, since there would be no snippet to compare.
        ASSERT_TRUE(outcome.ok()) << c.escapedText;
        EXPECT_EQ(outcome.snippet, Expected(c.escapedText, c.style)) << c.escapedText;
    }
    EXPECT_EQ(RunForm({{"txtText", "a\"b"}}, true).snippet, Expected("a\\\"b", "0", true));
}

// The middle case fails both checks and still reports the text, which proves the order. Setting
// cmbStyle to an empty value clears its selection, unlike leaving it out.
TEST(WavyTextForm, ChecksTheTextBeforeTheStyle)
{
    struct Case {
        Settings settings;
        std::string message;
    };
    const Case cases[] = {
        {{}, "Please insert text"},
        {{{"cmbStyle", ""}}, "Please insert text"},
        {{{"txtText", "Hello"}, {"cmbStyle", ""}}, "Please select a style"},
    };
    for (const Case& c : cases) {
        Outcome outcome = RunForm(c.settings);
        // Must be an ASSERT: the next line dereferences the refusal, which an accepted form does
        // not have.
        ASSERT_FALSE(outcome.ok()) << c.message;
        EXPECT_EQ(*outcome.refusal, (Refusal{c.message, "Caprello"}));
        EXPECT_EQ(outcome.snippet, "");
    }
}

// The rows are 0 to 2, so "#3" is one past the end, and txtCaption is no control of this form. A
// refused setting must also leave the earlier selection in place.
TEST(WavyTextForm, RefusesAStyleThatIsNotInTheList)
{
    WavyTextForm form;
    EXPECT_NE(SetControlFromText(form, "cmbStyle", "Bouncy"), std::nullopt);
    EXPECT_NE(SetControlFromText(form, "cmbStyle", "#3"), std::nullopt);
    EXPECT_NE(SetControlFromText(form, "txtCaption", "x"), std::nullopt);
    EXPECT_EQ(form.cmbStyle.current, 0);
}
