// The Current Time form as caprello-snippet drives it: controls set by name, then OK's steps.

#include <gtest/gtest.h>

#include "generators/CurrentTime.h"
#include "readers/ControlSetting.h"
#include "tests/support/FormRun.h"
#include "wizards/CurrentTime/CurrentTimeForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// Sets a form's controls from name and value pairs, runs the steps behind OK, and checks the
// outcome, which is either a snippet or a refusal. Settings are applied on top of the form's
// defaults, so a case names just the controls it changes. Accepted cases are compared with what
// the generator gives for the expected format position and escaped separator. Refused cases must
// carry the message and title and leave the snippet empty.
Outcome RunForm(const Settings& settings, bool oldEditor = false)
{
    // A new form for each call keeps one case's settings from reaching the next.
    CurrentTimeForm form;
    return test::RunForm(form, settings, oldEditor);
}

std::string Expected(const std::string& format, const std::string& escapedSeparator, bool oldEditor = false)
{
    FixedSnippetId ids("1234567");
    return GenerateCurrentTime({format, escapedSeparator}, SnippetEnv{oldEditor, ids});
}

} // namespace

TEST(CurrentTimeForm, LoadsStandardAndAColon)
{
    CurrentTimeForm form;
    EXPECT_EQ(form.cmbFormat.items, (std::vector<std::string>{"Standard", "24-Hour"}));
    EXPECT_EQ(form.cmbFormat.currentText(), "Standard");
    EXPECT_EQ(form.txtSeparator.text, ":");
    EXPECT_EQ(form.helpTopic(), "CurrentTime");
}

TEST(CurrentTimeForm, PassesTheFormatsPositionAndTheEscapedSeparator)
{
    struct Case {
        Settings settings;
        std::string format, escapedSeparator;
    };
    // "#1" selects by position counted from 0, so it means 24-Hour, the second entry. The middle
    // dot is one character of two UTF-8 bytes, which shows that the one-character limit does not
    // count bytes.
    const Case cases[] = {
        {{}, "0", ":"},
        {{{"cmbFormat", "24-Hour"}, {"txtSeparator", "."}}, "1", "."},
        {{{"cmbFormat", "#1"}}, "1", ":"},
        {{{"txtSeparator", "\""}}, "0", "\\\""},
        {{{"txtSeparator", " "}}, "0", " "}, // a blank is a separator
        {{{"txtSeparator", "'"}}, "0", "'"},
        // The box takes one character: the rest of a longer value is dropped.
        {{{"txtSeparator", "-:"}}, "0", "-"},
        {{{"txtSeparator", "\"\""}}, "0", "\\\""},
        {{{"txtSeparator", "\xC2\xB7-"}}, "0", "\xC2\xB7"}, // a middle dot stays whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escapedSeparator);
        Outcome outcome = RunForm(c.settings);
        ASSERT_TRUE(outcome.ok());
        EXPECT_EQ(outcome.snippet, Expected(c.format, c.escapedSeparator));
    }
    EXPECT_EQ(RunForm({{"txtSeparator", "\""}}, true).snippet, Expected("0", "\\\"", true));
}

TEST(CurrentTimeForm, ChecksTheFormatBeforeTheSeparator)
{
    struct Case {
        Settings settings;
        std::string message;
    };
    // The middle row fails both checks; getting the format's message there is what proves the
    // order.
    const Case cases[] = {
        {{{"cmbFormat", ""}}, "Please select a time format"},
        {{{"cmbFormat", ""}, {"txtSeparator", ""}}, "Please select a time format"},
        {{{"txtSeparator", ""}}, "Please select a time separator"},
    };
    for (const Case& c : cases) {
        Outcome outcome = RunForm(c.settings);
        // ASSERT leaves the test at once, so the refusal below is not dereferenced when there is
        // none.
        ASSERT_FALSE(outcome.ok()) << c.message;
        EXPECT_EQ(*outcome.refusal, (Refusal{c.message, "Caprello"}));
        EXPECT_EQ(outcome.snippet, "");
    }
}

TEST(CurrentTimeForm, RefusesAFormatThatIsNotInTheList)
{
    CurrentTimeForm form;
    // The list has positions 0 and 1, so "#2" is the first one past its end. SetControlFromText
    // reports success as nullopt, hence a refusal is anything else.
    for (const char* value : {"12-Hour", "#2"})
        EXPECT_NE(SetControlFromText(form, "cmbFormat", value), std::nullopt) << value;
    EXPECT_EQ(form.cmbFormat.current, 0);
}
