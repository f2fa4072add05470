// The Current Date form as caprello-snippet drives it: controls set by name, then OK's steps.

#include <gtest/gtest.h>

#include "generators/CurrentDate.h"
#include "readers/ControlSetting.h"
#include "tests/support/FormRun.h"
#include "wizards/CurrentDate/CurrentDateForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// The form on Tuesday 5 January 1999, driven as caprello-snippet drives it.
Outcome RunForm(const Settings& settings, bool oldEditor = false)
{
    // Each run gets its own form, starting at format 0 with "/". The settings are applied in the
    // order given, which matters where one of them enables or disables the separator box.
    CurrentDateForm form(1999, 1, 5);
    // The qualifier picks the support function, whose name this helper shares.
    return test::RunForm(form, settings, oldEditor);
}

// The separator is taken as already escaped and is handed to the generator as it stands, so a case
// states exactly what the form should have passed on.
std::string Expected(const std::string& format, const std::string& escapedSeparator, bool oldEditor = false)
{
    FixedSnippetId ids("1234567");
    return GenerateCurrentDate({format, escapedSeparator}, SnippetEnv{oldEditor, ids});
}

} // namespace

TEST(CurrentDateForm, ListsTheElevenExamplesOfTheDateWithTheFirstSelected)
{
    struct Case {
        int year, month, day;
        std::vector<std::string> examples;
    };
    // The cases cover one-digit and two-digit fields, a leap day, and years whose short form is
    // "05" or "00", where dropping the leading zero would show.
    const Case cases[] = {
        {1999,
         1,
         5,
         {"Tuesday, January 5, 1999", "1/5/99", "5/1/99", "1/5/1999", "5/1/1999", "5/January/1999", "Tuesday",
          "January", "1", "5", "1999"}},
        // Two-digit month and day; a year whose last two digits begin with 0.
        {2005,
         12,
         25,
         {"Sunday, December 25, 2005", "12/25/05", "25/12/05", "12/25/2005", "25/12/2005", "25/December/2005", "Sunday",
          "December", "12", "25", "2005"}},
        {2024,
         2,
         29,
         {"Thursday, February 29, 2024", "2/29/24", "29/2/24", "2/29/2024", "29/2/2024", "29/February/2024", "Thursday",
          "February", "2", "29", "2024"}},
        {2000,
         10,
         7,
         {"Saturday, October 7, 2000", "10/7/00", "7/10/00", "10/7/2000", "7/10/2000", "7/October/2000", "Saturday",
          "October", "10", "7", "2000"}},
    };
    for (const Case& c : cases) {
        CurrentDateForm form(c.year, c.month, c.day);
        // Comparing whole vectors checks the number and order of the examples along with their
        // texts. The selection is an index from 0, so 0 is the long form with the weekday.
        EXPECT_EQ(form.cmbFormat.items, c.examples) << c.year;
        EXPECT_EQ(form.cmbFormat.current, 0);
        EXPECT_EQ(form.txtSeparator.text, "/");
        EXPECT_FALSE(form.txtSeparator.enabled);
    }
    EXPECT_EQ(CurrentDateForm(1999, 1, 5).helpTopic(), "CurrentDate");
}

TEST(CurrentDateForm, NamesWeekdaysFromSundayAndMonthsFromJanuary)
{
    const std::vector<std::string> weekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                               "Thursday", "Friday", "Saturday"};
    // Both functions count from 1, unlike JavaScript's getDay and getMonth: WeekDayName(1) is
    // "Sunday" and MonthName(12) is "December". The vectors count from 0, hence i - 1.
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(CurrentDateForm::WeekDayName(i), weekdays[i - 1]);
    const std::vector<std::string> months = {"January", "February", "March",     "April",   "May",      "June",
                                             "July",    "August",   "September", "October", "November", "December"};
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(CurrentDateForm::MonthName(i), months[i - 1]);
    // A number out of range gives an empty name rather than a failure. The values tried lie just
    // beyond both ends, plus a negative one.
    for (int outside : {0, 8, -1})
        EXPECT_EQ(CurrentDateForm::WeekDayName(outside), "");
    for (int outside : {0, 13})
        EXPECT_EQ(CurrentDateForm::MonthName(outside), "");
}

TEST(CurrentDateForm, TheSeparatorBoxIsEnabledForEveryFormatButTheFirst)
{
    CurrentDateForm form(1999, 1, 5);
    for (int position : {3, 0, 1, 10, 0, 5}) {
        // SetControlFromText returns nothing when it accepts a value and an error otherwise. A
        // refused position would leave the old one selected, so the checks below would be about
        // the wrong format.
        ASSERT_EQ(SetControlFromText(form, "cmbFormat", "#" + std::to_string(position)), std::nullopt);
        EXPECT_EQ(form.txtSeparator.enabled, position != 0) << position;
        EXPECT_EQ(form.txtSeparator.text, "/");
    }
}

TEST(CurrentDateForm, PassesThePositionAndTheEscapedSeparator)
{
    struct Case {
        Settings settings;
        std::string format, escapedSeparator;
    };
    // A quote leaves the form as a backslash and a quote, while a lone backslash leaves it
    // unchanged, as the generator doubles that one. In the last case two bytes make up one UTF-8
    // character: the cut to one character must count characters, since cutting after one byte
    // would leave broken text.
    const Case cases[] = {
        {{}, "0", "/"},
        {{{"cmbFormat", "#4"}, {"txtSeparator", "-"}}, "4", "-"},
        {{{"cmbFormat", "5/January/1999"}}, "5", "/"}, // chosen by the example's text
        {{{"cmbFormat", "#1"}, {"txtSeparator", " "}}, "1", " "},
        {{{"cmbFormat", "#3"}, {"txtSeparator", "\""}}, "3", "\\\""},
        {{{"cmbFormat", "#2"}, {"txtSeparator", "\\"}}, "2", "\\"},
        {{{"cmbFormat", "#10"}, {"txtSeparator", "'"}}, "10", "'"},
        // The box holds one character: a longer text keeps its first.
        {{{"cmbFormat", "#3"}, {"txtSeparator", "-/"}}, "3", "-"},
        {{{"cmbFormat", "#3"}, {"txtSeparator", "\xC2\xB7x"}}, "3", "\xC2\xB7"},
    };
    for (const Case& c : cases) {
        Outcome outcome = RunForm(c.settings);
        ASSERT_TRUE(outcome.ok()) << c.format << " " << c.escapedSeparator;
        EXPECT_EQ(outcome.snippet, Expected(c.format, c.escapedSeparator)) << c.format << " " << c.escapedSeparator;
    }
    // The old editor's flag must reach the generator as well; the escaping does not depend on it.
    EXPECT_EQ(RunForm({{"cmbFormat", "#4"}, {"txtSeparator", "\""}}, true).snippet, Expected("4", "\\\"", true));
}

TEST(CurrentDateForm, ChecksTheFormatBeforeTheSeparator)
{
    struct Case {
        Settings settings;
        std::string message;
    };
    // An empty text for the list means that nothing is selected. The second case fails both
    // checks, and its message shows which one runs first.
    const Case cases[] = {
        {{{"cmbFormat", ""}}, "Please select a date format"},
        {{{"cmbFormat", ""}, {"txtSeparator", ""}}, "Please select a date format"},
        {{{"cmbFormat", "#3"}, {"txtSeparator", ""}}, "Please type in a separator"},
    };
    for (const Case& c : cases) {
        Outcome outcome = RunForm(c.settings);
        ASSERT_FALSE(outcome.ok()) << c.message;
        // The refusal may be read here because the assertion above has established that there is
        // one. A refused run leaves the snippet empty.
        EXPECT_EQ(*outcome.refusal, (Refusal{c.message, "Caprello"}));
        EXPECT_EQ(outcome.snippet, "");
    }
}

TEST(CurrentDateForm, RefusesAFormatThatIsNotInTheList)
{
    // With eleven examples the last valid position is #10, so #11 is one too far. The text
    // 1/5/2000 has the right shape but another year, and txtFormat is no control of this form.
    // After these refusals the earlier choice, 2, must still stand.
    CurrentDateForm form(1999, 1, 5);
    ASSERT_EQ(SetControlFromText(form, "cmbFormat", "#2"), std::nullopt);
    EXPECT_NE(SetControlFromText(form, "cmbFormat", "#11"), std::nullopt);
    EXPECT_NE(SetControlFromText(form, "cmbFormat", "1/5/2000"), std::nullopt);
    EXPECT_NE(SetControlFromText(form, "txtFormat", "x"), std::nullopt);
    EXPECT_EQ(form.cmbFormat.current, 2);
}

// The first format disables the separator box: what it holds does not reach the snippet, and
// an empty box is not refused, since it cannot be typed into.
TEST(CurrentDateForm, ADisabledSeparatorContributesNothing)
{
    // The box is filled while format 3 keeps it enabled, and then format 0 disables it. Whatever
    // it holds, the snippet is the one for "/": a typed "-" does not show up in the call line.
    for (const char* typed : {"\\", "", "-"}) {
        Outcome outcome = RunForm({{"cmbFormat", "#3"}, {"txtSeparator", typed}, {"cmbFormat", "#0"}});
        ASSERT_TRUE(outcome.ok()) << typed;
        EXPECT_EQ(outcome.snippet, Expected("0", "/")) << typed;
    }
}
