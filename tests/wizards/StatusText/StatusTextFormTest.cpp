// The Status Text form as caprello-snippet drives it: controls set by name, then OK.

#include <gtest/gtest.h>

#include "generators/StatusText.h"
#include "readers/ControlSetting.h"
#include "tests/support/FormRun.h"
#include "wizards/StatusText/StatusTextForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// Checks how StatusTextForm turns its text and speed slider into a snippet or a refusal. A new
// form takes the named settings, and its snippet is compared with one generated directly from the
// expected escaped text and delay. Both sides must use the same snippet id, or equal settings
// could still give different snippets.
Outcome RunForm(const Settings& settings, bool oldEditor = false)
{
    StatusTextForm form;
    return test::RunForm(form, settings, oldEditor);
}

std::string Generated(const StatusTextSettings& settings, bool oldEditor = false)
{
    FixedSnippetId ids("1234567");
    return GenerateStatusText(settings, {oldEditor, ids});
}

} // namespace

TEST(StatusTextForm, TextIsKeptAsTypedAndEscaped)
{
    Outcome outcome = RunForm({{"txtText", "  say \"hi\"\nbye  "}});
    ASSERT_TRUE(outcome.ok());
    // The spaces and the line break are kept, only the quotes are escaped, and 50 is the delay of
    // an untouched slider.
    EXPECT_EQ(outcome.snippet, Generated({"  say \\\"hi\\\"\nbye  ", 50}));

    Outcome old = RunForm({{"txtText", "x"}}, true);
    ASSERT_TRUE(old.ok());
    EXPECT_EQ(old.snippet, Generated({"x", 50}, true));
}

TEST(StatusTextForm, SliderGoesThroughTheSpeedRule)
{
    // The delay is 100 less the slider position, so 49 gives 51, but the ends are held within 1 to
    // 99: position 0 gives 99, not 100, and 100 gives 1, not 0.
    const std::pair<const char*, std::int16_t> cases[] = {{"0", 99}, {"49", 51}, {"50", 50}, {"51", 49}, {"100", 1}};
    for (auto [slider, delay] : cases) {
        Outcome outcome = RunForm({{"sldSpeed", slider}, {"txtText", "x"}});
        ASSERT_TRUE(outcome.ok());
        EXPECT_EQ(outcome.snippet, Generated({"x", delay})) << "slider " << slider;
    }
}

TEST(StatusTextForm, RefusesAnEmptyText)
{
    // Text of spaces alone counts as empty, although spaces around other text are kept.
    for (const char* text : {"", " ", "     "}) {
        Outcome outcome = RunForm({{"sldSpeed", "20"}, {"txtText", text}});
        // The quotes around the text make the number of spaces readable in a failure message.
        ASSERT_FALSE(outcome.ok()) << '"' << text << '"';
        EXPECT_EQ(*outcome.refusal, (Refusal{"Please enter Status Text", "Caprello"}));
    }
}
