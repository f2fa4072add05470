// The JavaScript Redirect snippet in headless Chromium and Firefox: the page goes on to its destination.

#include <gtest/gtest.h>

#include "readers/ControlSetting.h"
#include "tests/support/Browser.h"
#include "wizards/JavaScriptRedirect/JavaScriptRedirectForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// A destination whose own script proves that it was loaded and ran.
const std::string kDestination =
    "<html><head><title>destination</title></head><body>\r\n"
    "<p id=\"arrival\"></p>\r\n"
    "<script>document.getElementById('arrival').textContent = 'arrived at ' + location.pathname.split('/').pop();"
    "</script>\r\n"
    "</body></html>\r\n";

} // namespace

TEST(JavaScriptRedirectInBrowser, ThePageGoesOnToItsDestination)
{
    TempFolder folder;
    WriteFile(folder / "next page.htm", kDestination);
    const std::string start = folder / "start.htm";

    // A relative address with "(none)", and a whole one composed from "file://" and a path.
    const std::pair<std::string, std::string> cases[] = {
        {"(none)", "next page.htm"},
        {"file://", folder / "next page.htm"},
    };
    for (const auto& [type, typed] : cases) {
        JavaScriptRedirectForm form;
        ASSERT_FALSE(SetControlFromText(form, "cmbProtocol", type));
        ASSERT_FALSE(SetControlFromText(form, "txtURL", typed));
        FixedSnippetId ids("1234567");
        Outcome outcome = form.generate({false, ids});
        ASSERT_TRUE(outcome.ok());
        WriteFile(start, PageWithSnippet("<p>still on the first page</p>" + outcome.snippet));

        LoadedPage loaded = LoadInBrowser(start, {2000});
        ASSERT_TRUE(loaded.loaded) << loaded.failure;
        EXPECT_NE(loaded.dom.find("<title>destination</title>"), std::string::npos) << typed << "\n" << loaded.dom;
        EXPECT_NE(loaded.dom.find("<p id=\"arrival\">arrived at next%20page.htm</p>"), std::string::npos)
            << typed << "\n"
            << loaded.dom;
        EXPECT_EQ(loaded.dom.find("still on the first page"), std::string::npos) << typed;
    }
}
