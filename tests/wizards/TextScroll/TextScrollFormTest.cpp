// The Text Scroll form as caprello-snippet drives it: controls set by name, then OK.

#include <gtest/gtest.h>

#include "generators/TextScroll.h"
#include "readers/ControlSetting.h"
#include "tests/support/FormRun.h"
#include "wizards/TextScroll/TextScrollForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// Covers the Text Scroll form and the width conversion it relies on. CharacterWidth is tested by
// itself first, for rounding and for refusals; after that, settings go through a new form and the
// snippet is compared with one generated from the expected text, delay and width. The same width
// rules therefore show up twice, once as an optional number and once as a snippet or a message.
Outcome RunForm(const Settings& settings, bool oldEditor = false)
{
    TextScrollForm form;
    return test::RunForm(form, settings, oldEditor);
}

std::string Generated(const TextScrollSettings& settings, bool oldEditor = false)
{
    FixedSnippetId ids("1234567");
    return GenerateTextScroll(settings, {oldEditor, ids});
}

} // namespace

TEST(TextScrollWidth, RoundsToTheNearestAndHalvesToEven)
{
    // An exact half goes to the even neighbour, so 6.5 gives 6 and 7.5 gives 8, but anything
    // beyond the half goes up: 6.500001 gives 7. The range applies to the rounded number, so
    // 32767.4 passes as 32767 and -32768.5 as -32768.
    const std::pair<const char*, int> cases[] = {
        {"15", 15},
        {"  15  ", 15},
        {"0", 0},
        {"-0", 0},
        {"+7", 7},
        {"-3", -3},
        {"007", 7},
        {"7.5", 8},
        {"6.5", 6},
        {"-7.5", -8},
        {"-6.5", -6},
        {"0.5", 0},
        {"1.5", 2},
        {"6.50000", 6},
        {"6.500001", 7},
        {"6.4999999999999999999", 6},
        {"6.51", 7},
        {"6.49", 6},
        {".5", 0},
        {".6", 1},
        {"8.", 8},
        {"32767", 32767},
        {"-32768", -32768},
        {"32767.4", 32767},
        {"-32768.5", -32768},
        {"32766.5", 32766},
    };
    for (auto [typed, width] : cases) {
        std::optional<std::int16_t> converted = CharacterWidth(typed);
        // Stops before the empty optional would be dereferenced on the next line.
        ASSERT_TRUE(converted) << typed;
        EXPECT_EQ(*converted, width) << typed;
    }
}

TEST(TextScrollWidth, RefusesWhatIsNoNumberOrOutOfRange)
{
    // Spaces around a number are accepted above, but a tab or a line break is not. Exponents,
    // hexadecimal and a decimal comma are refused too. 32767.5 would round to the even 32768 and
    // -32768.6 to -32769, both just outside the range.
    for (const char* typed :
         {"abc", "12px", "1e400", "1e3",  "0x10", "1,5",   "1 5",    "--1",     "+-1",      "-",
          ".",   "",     "1.2.3", "\t15", "15\n", "32768", "-32769", "32767.5", "-32768.6", "99999999999999999999999"})
        EXPECT_FALSE(CharacterWidth(typed)) << typed;
}

TEST(TextScrollForm, DefaultsAreSpeed50AndWidth15)
{
    Outcome outcome = RunForm({{"txtText", "Hello"}});
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.snippet, Generated({"Hello", 50, 15}));
}

TEST(TextScrollForm, SettingsReachTheSnippetEscapedAndConverted)
{
    Outcome outcome = RunForm({{"sldSpeed", "51"}, {"txtText", " say \"hi\"\nbye "}, {"txtWidth", " 7.5 "}});
    ASSERT_TRUE(outcome.ok()) << outcome.refusal->message;
    EXPECT_EQ(outcome.snippet, Generated({" say \\\"hi\\\"\nbye ", 49, 8}));

    // A negative width is accepted, and -6.5 rounds to the even -6.
    Outcome old = RunForm({{"txtText", "x"}, {"txtWidth", "-6.5"}}, true);
    ASSERT_TRUE(old.ok());
    EXPECT_EQ(old.snippet, Generated({"x", 50, -6}, true));
}

TEST(TextScrollForm, SliderGoesThroughTheSpeedRule)
{
    // Mid-scale the delay is 100 less the position; the ends stay at 99 and 1 instead of reaching
    // 100 and 0. The width keeps its default of 15 throughout.
    const std::pair<const char*, std::int16_t> cases[] = {{"0", 99}, {"49", 51}, {"50", 50}, {"51", 49}, {"100", 1}};
    for (auto [slider, delay] : cases) {
        Outcome outcome = RunForm({{"sldSpeed", slider}, {"txtText", "x"}});
        ASSERT_TRUE(outcome.ok());
        EXPECT_EQ(outcome.snippet, Generated({"x", delay, 15})) << "slider " << slider;
    }
}

TEST(TextScrollForm, ChecksTextThenWidthThenTheNumber)
{
    struct Case {
        const char* text;
        const char* width;
        const char* message;
    };
    // A blank text together with the width "abc" must report the text, which shows that the number
    // is not looked at first. An empty width is told apart from a wrong one by its shorter
    // message.
    const Case cases[] = {
        {"", "15", "Please enter some text"},
        {"   ", "15", "Please enter some text"},
        {"", "", "Please enter some text"},
        {"   ", "abc", "Please enter some text"},
        {"Hi", "", "Please enter a character width"},
        {"Hi", "   ", "Please enter a character width"},
        {"Hi", "abc", "Please enter a character width from -32768 to 32767"},
        {"Hi", "12px", "Please enter a character width from -32768 to 32767"},
        {"Hi", "1e400", "Please enter a character width from -32768 to 32767"},
        {"Hi", "32767.5", "Please enter a character width from -32768 to 32767"},
        {"Hi", "-40000", "Please enter a character width from -32768 to 32767"},
    };
    for (const Case& c : cases) {
        Outcome outcome = RunForm({{"txtText", c.text}, {"txtWidth", c.width}});
        ASSERT_FALSE(outcome.ok()) << c.text << "|" << c.width;
        EXPECT_EQ(*outcome.refusal, (Refusal{c.message, "Caprello"})) << c.text << "|" << c.width;
        // A refusal must not come with a half-made snippet.
        EXPECT_TRUE(outcome.snippet.empty());
    }
}
