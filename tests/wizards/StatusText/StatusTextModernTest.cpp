// The Status Text has no modern form: today's browsers show no page text in the status bar.

#include <gtest/gtest.h>

#include "tests/support/FormRun.h"
#include "wizards/StatusText/StatusTextForm.h"

using namespace caprello;
using namespace caprello::test;

TEST(StatusTextModern, RefusedWithWhatWorksInstead)
{
    // Whatever the settings, the empty text too: the word itself is what cannot be shown.
    const std::string message =
        "Today's browsers no longer show a page's text in the status bar, so a Status Text would show nothing. "
        "Use Text Scroll to scroll the text through a field in the page instead: its modern form has a pause "
        "button and stands still for readers who ask for less motion.";
    for (const Settings& settings : {Settings{{"txtText", "Welcome"}}, Settings{}, Settings{{"sldSpeed", "100"}}})
        for (OutputForm output : {OutputForm::Modern, OutputForm::ModernShared}) {
            StatusTextForm form;
            const Outcome outcome = RunModernForm(form, settings, output);
            ASSERT_FALSE(outcome.ok());
            EXPECT_EQ(outcome.refusal->message, message);
            EXPECT_EQ(outcome.refusal->control, "txtText");
        }
    StatusTextForm classic;
    EXPECT_TRUE(RunForm(classic, {{"txtText", "Welcome"}}).ok());
}
