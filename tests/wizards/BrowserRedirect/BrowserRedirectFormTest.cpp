// The Browser Redirect form as caprello-snippet drives it: controls set by name, then OK.

#include <gtest/gtest.h>

#include "generators/BrowserRedirect.h"
#include "readers/ControlSetting.h"
#include "tests/support/FormRun.h"
#include "wizards/BrowserRedirect/BrowserRedirectForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// Each call builds a new form, so settings from one run cannot leak into the next.
Outcome RunForm(const Settings& settings, bool oldEditor = false)
{
    BrowserRedirectForm form;
    // The qualifier selects the shared three-argument helper instead of this two-argument one.
    return test::RunForm(form, settings, oldEditor);
}

std::string Generated(const BrowserRedirectSettings& settings, bool oldEditor = false)
{
    FixedSnippetId ids("1234567");
    return GenerateBrowserRedirect(settings, {oldEditor, ids});
}

// Kept in the order in which the form checks its rows; the refusal test pairs this array by index
// with the browser names.
const char* const kRows[] = {"N2", "N3", "N4", "I3", "I4", "I5"};

} // namespace

TEST(BrowserRedirectForm, BlankRowsStayOnThePage)
{
    Outcome outcome = RunForm({});
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.snippet, Generated({"**", "**", "**", "**", "**", "**"}));

    Outcome blanks = RunForm({{"txtURLN3", "   "}, {"cmbProtocolI4", "(none)"}, {"txtURLI4", " "}}, true);
    ASSERT_TRUE(blanks.ok());
    EXPECT_EQ(blanks.snippet, Generated({"**", "**", "**", "**", "**", "**"}, true));
}

TEST(BrowserRedirectForm, EachRowComposesItsOwnListAndBoxAsTyped)
{
    Outcome outcome = RunForm({
        {"txtURLN2", "n2.htm"},
        {"cmbProtocolN3", "(none)"},
        {"txtURLN3", " pages/n3.htm "},
        {"cmbProtocolN4", "ftp://"},
        {"txtURLN4", "host/n4"},
        {"cmbProtocolI3", "(none)"}, // a list without text in its box gives no destination
        {"cmbProtocolI4", "https://"},
        {"txtURLI4", " ie4 "},
        {"txtURLI5", "a\"b"},
    });
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.snippet,
              Generated({"http://n2.htm", " pages/n3.htm ", "ftp://host/n4", "**", "https:// ie4 ", "http://a\"b"}));
}

TEST(BrowserRedirectForm, TypedPrefixSwitchesTheRowToNoneUntilChosenAgain)
{
    BrowserRedirectForm form;
    // SetControlFromText returns a value only when it rejects the setting, so false means it was
    // accepted.
    ASSERT_FALSE(SetControlFromText(form, "txtURLI5", "http://example.com/ie5.htm"));
    EXPECT_EQ(form.explorer5.list.currentText(), "(none)");
    EXPECT_EQ(form.netscape2.list.currentText(), "http://"); // the other rows keep theirs
    FixedSnippetId ids("1234567");
    EXPECT_EQ(form.generate({false, ids}).snippet,
              Generated({"**", "**", "**", "**", "**", "http://example.com/ie5.htm"}));

    // The switch happens when the text is set, not when OK runs. A protocol chosen afterwards is
    // therefore kept and doubles the prefix in the result.
    ASSERT_FALSE(SetControlFromText(form, "cmbProtocolI5", "http://"));
    EXPECT_EQ(form.generate({false, ids}).snippet,
              Generated({"**", "**", "**", "**", "**", "http://http://example.com/ie5.htm"}));
}

TEST(BrowserRedirectForm, ARowWithoutHyperlinkTypeIsRefusedFirstInRowOrder)
{
    const char* const browsers[] = {"Netscape 2",          "Netscape 3",          "Netscape 4",
                                    "Internet Explorer 3", "Internet Explorer 4", "Internet Explorer 5"};
    // Clears this row and all later ones. For row 2 the lists N4, I3, I4 and I5 have no choice,
    // and the refusal must name Netscape 4, the first of them.
    for (int row = 0; row < 6; ++row) {
        Settings settings = {{std::string("cmbProtocol") + kRows[row], ""}};
        for (int later = row + 1; later < 6; ++later)
            settings.push_back({std::string("cmbProtocol") + kRows[later], ""});
        Outcome outcome = RunForm(settings);
        // Must come before the next check, which dereferences the optional refusal.
        ASSERT_FALSE(outcome.ok());
        EXPECT_EQ(*outcome.refusal,
                  (Refusal{std::string("Please select a protocol for ") + browsers[row], "Caprello"}));
        EXPECT_TRUE(outcome.snippet.empty());
    }
}
