// The Clock form as caprello-snippet drives it: controls set by name, then OK's steps.

#include <gtest/gtest.h>

#include "generators/Clock.h"
#include "readers/ControlSetting.h"
#include "tests/support/ExpectedSnippet.h"
#include "wizards/Clock/ClockForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// Calls the real generator, so the form tests check the type, id and editor kind that reach it and
// leave the text to the generator test.
std::string Expected(const std::string& type, const std::string& id, bool oldEditor = false)
{
    FixedSnippetId ids(id);
    return GenerateClock({type}, SnippetEnv{oldEditor, ids});
}

} // namespace

TEST(ClockForm, LoadsTheTwoFormatsWithStandardSelected)
{
    ClockForm form;
    // The order is part of the contract, because the position in this list becomes the clock type.
    EXPECT_EQ(form.cmbFormat.items, (std::vector<std::string>{"Standard", "24-Hour"}));
    EXPECT_EQ(form.cmbFormat.currentText(), "Standard");
    EXPECT_EQ(form.helpTopic(), "Clock");
}

TEST(ClockForm, PassesTheFormatsPositionAsTheClockType)
{
    struct Case {
        std::string value; // for cmbFormat; empty: left as loaded
        std::string type;
    };
    // A format can be set by its text or by "#" and a position counted from 0, so "#1" and
    // "24-Hour" both give type "1".
    const Case cases[] = {
        {"", "0"},
        {"Standard", "0"},
        {"24-Hour", "1"},
        {"#1", "1"},
    };
    for (const Case& c : cases) {
        for (bool oldEditor : {false, true}) {
            ClockForm form;
            if (!c.value.empty()) {
                // nullopt means that the setting was accepted; otherwise the result describes the
                // rejection.
                ASSERT_EQ(SetControlFromText(form, "cmbFormat", c.value), std::nullopt) << c.value;
            }
            FixedSnippetId ids("1234567");
            Outcome outcome = form.generate(SnippetEnv{oldEditor, ids});
            ASSERT_TRUE(outcome.ok()) << c.value;
            EXPECT_EQ(outcome.snippet, Expected(c.type, "1234567", oldEditor)) << c.value;
        }
    }
}

TEST(ClockForm, EveryRunDrawsAFreshId)
{
    ClockForm form;
    // This source hands out "1" and then "2", unlike the fixed one, so a form that kept its first
    // id would fail on the second run.
    SequentialIds ids;
    const SnippetEnv env{false, ids};
    EXPECT_EQ(form.generate(env).snippet, Expected("0", "1"));
    EXPECT_EQ(form.generate(env).snippet, Expected("0", "2"));
}

TEST(ClockForm, RefusesWhenNoFormatIsSelected)
{
    ClockForm form;
    // Accepted as a setting even though it leaves no format selected; the refusal comes only when
    // the form generates.
    ASSERT_EQ(SetControlFromText(form, "cmbFormat", ""), std::nullopt);
    FixedSnippetId ids("1234567");
    Outcome outcome = form.generate(SnippetEnv{false, ids});
    // Guards the dereference of the refusal below.
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(*outcome.refusal, (Refusal{"Please select a time format", "Caprello"}));
    EXPECT_EQ(outcome.snippet, "");
}

TEST(ClockForm, RefusesAFormatThatIsNotInTheList)
{
    ClockForm form;
    // "12-Hour" matches no entry and "#2" is one past the last position, 1. Both are rejected when
    // they are set, before any generating.
    for (const char* value : {"12-Hour", "#2"})
        EXPECT_NE(SetControlFromText(form, "cmbFormat", value), std::nullopt) << value;
    // A rejected value leaves the earlier selection, Standard, in place.
    EXPECT_EQ(form.cmbFormat.current, 0);
}
