// The JavaScript Redirect form as caprello-snippet drives it: controls set by name, then OK.

#include <gtest/gtest.h>

#include "generators/JavaScriptRedirect.h"
#include "readers/ControlSetting.h"
#include "tests/support/FormRun.h"
#include "wizards/JavaScriptRedirect/JavaScriptRedirectForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// Each run gets a new form, so controls set for one case cannot affect the next. The test::
// qualifier is needed because this function hides its namesake.
Outcome RunForm(const Settings& settings, bool oldEditor = false)
{
    JavaScriptRedirectForm form;
    return test::RunForm(form, settings, oldEditor);
}

std::string Generated(const std::string& url, bool oldEditor = false)
{
    FixedSnippetId ids("1234567");
    return GenerateJavaScriptRedirect({url}, {oldEditor, ids});
}

} // namespace

TEST(JavaScriptRedirectForm, ComposesTheDestinationAsTyped)
{
    struct Case {
        std::vector<std::pair<std::string, std::string>> settings;
        std::string url;
    };
    const Case cases[] = {
        {{{"txtURL", "pages/a.htm"}}, "http://pages/a.htm"},
        {{{"cmbProtocol", "(none)"}, {"txtURL", "pages/a.htm"}}, "pages/a.htm"},
        {{{"txtURL", "   "}}, "http://   "},                                 // blanks are an address
        {{{"cmbProtocol", "(none)"}, {"txtURL", "  a.htm  "}}, "  a.htm  "}, // not trimmed
        {{{"txtURL", "http://example.com/"}}, "http://example.com/"},        // the list switched to "(none)"
        {{{"cmbProtocol", "mailto:"}, {"txtURL", "me@example.com"}}, "mailto:me@example.com"},
        {{{"txtURL", "a\"b.htm"}}, "http://a\"b.htm"}, // unescaped
    };
    for (const Case& c : cases) {
        Outcome outcome = RunForm(c.settings);
        ASSERT_TRUE(outcome.ok()) << c.url;
        EXPECT_EQ(outcome.snippet, Generated(c.url)) << c.url;
    }
    // The old-editor flag goes to both the form and the expectation; the address is composed in
    // the same way for either editor.
    Outcome old = RunForm({{"txtURL", "x.htm"}}, true);
    ASSERT_TRUE(old.ok());
    EXPECT_EQ(old.snippet, Generated("http://x.htm", true));
}

TEST(JavaScriptRedirectForm, TypedPrefixSwitchesTheListToNone)
{
    JavaScriptRedirectForm form;
    // A false result is taken as success: the control accepted the text.
    ASSERT_FALSE(SetControlFromText(form, "txtURL", "https://example.com"));
    EXPECT_EQ(form.url.list.currentText(), "(none)");
    ASSERT_FALSE(SetControlFromText(form, "txtURL", "example.com"));
    EXPECT_EQ(form.url.list.currentText(), "(none)"); // deleting the prefix does not switch back
}

// An empty cmbProtocol leaves no type chosen. The first case lacks the URL as well and still
// expects the type message, so the type is checked first. The empty settings pass that check on
// the initial type and fail on the URL.
TEST(JavaScriptRedirectForm, ChecksHyperlinkTypeThenUrl)
{
    const std::pair<std::vector<std::pair<std::string, std::string>>, const char*> cases[] = {
        {{{"cmbProtocol", ""}}, "Please specify a hyperlink type"},
        {{{"cmbProtocol", ""}, {"txtURL", "a.htm"}}, "Please specify a hyperlink type"},
        {{}, "Please enter a URL"},
        {{{"cmbProtocol", "(none)"}}, "Please enter a URL"},
    };
    for (const auto& [settings, message] : cases) {
        Outcome outcome = RunForm(settings);
        ASSERT_FALSE(outcome.ok()) << message;
        // The refusal is dereferenced only after the assertion above has established that the run
        // was refused.
        EXPECT_EQ(*outcome.refusal, (Refusal{message, "Caprello"}));
    }
}
