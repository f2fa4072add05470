// Browser Redirect has no modern form: it is refused, whatever its settings, with why and
// what works instead.

#include <gtest/gtest.h>

#include "tests/support/FormRun.h"
#include "wizards/BrowserRedirect/BrowserRedirectForm.h"

using namespace caprello;
using namespace caprello::test;

TEST(BrowserRedirectModern, IsRefusedWithWhatWorksInstead)
{
    // The first case leaves every control at its default, the second fills two of the six rows;
    // both must get the same refusal.
    const Settings cases[] = {
        {},
        {{"txtURLN2", "www.example.com/ns2.htm"}, {"txtURLI5", "www.example.com/ie5.htm"}},
    };
    for (const Settings& settings : cases)
        for (OutputForm output : {OutputForm::Modern, OutputForm::ModernShared}) {
            // A new form for each run keeps one case's control values out of the next.
            BrowserRedirectForm form;
            const Outcome outcome = RunModernForm(form, settings, output);
            // This has to stop the test, since the lines below dereference the refusal.
            ASSERT_FALSE(outcome.ok());
            EXPECT_EQ(outcome.refusal->message,
                      "Browser Redirect has no form for today's pages: no browser of today is one of the six it "
                      "tells apart (they all give their version as 5.0), so it would send no visitor anywhere. Use "
                      "JavaScript Redirect to send every visitor on, or a redirect on the web server, which also "
                      "reaches visitors whose browser runs no script.");
            // The first row is named even in the second case, where it is filled in.
            EXPECT_EQ(outcome.refusal->control, "txtURLN2");
            EXPECT_EQ(outcome.snippet, "");
        }
    // The classic form accepts a single filled row, which shows that the refusal belongs to the
    // modern output alone.
    BrowserRedirectForm classic;
    EXPECT_TRUE(RunForm(classic, {{"txtURLN2", "a.htm"}}).ok());
}
