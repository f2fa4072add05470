// The Browser Redirect snippet, byte for byte.

#include <gtest/gtest.h>

#include "generators/BrowserRedirect.h"
#include "tests/support/ExpectedSnippet.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// The unwrapped snippet with the six destinations written into its call line.
std::string Expected(const std::string& call)
{
    // Every line of the script ends in a lone CR, and another follows kScriptTail, so a generator
    // that wrote LF or CR LF would fail each comparison. In the script, jumpTo skips "**", so a
    // row holding it sends nobody anywhere.
    return kScriptHead +
           "function jumpTo(whereTo)\r"
           "{\r"
           "if (whereTo != \"**\")\r"
           "{\r"
           "window.location.href = whereTo;\r"
           "}\r"
           "}\r"
           "function browserJump(NS2,NS3,NS4,IE3,IE4, IE5)\r"
           "{\r"
           "if (navigator.appName == \"Netscape\")\r"
           "{\r"
           "if (navigator.appVersion.indexOf(\"2.\") == 0) jumpTo(NS2);\r"
           "if (navigator.appVersion.indexOf(\"3.\") == 0) jumpTo(NS3);\r"
           "if (navigator.appVersion.indexOf(\"4.\") == 0) jumpTo(NS4);\r"
           "}\r"
           "if (navigator.appName == \"Microsoft Internet Explorer\")\r"
           "{\r"
           "if (navigator.appVersion.lastIndexOf(\"3.\") != -1) jumpTo(IE3);\r"
           "if (navigator.appVersion.lastIndexOf(\"4.\") != -1) jumpTo(IE4);\r"
           "if (navigator.appVersion.lastIndexOf(\"5.\") != -1) jumpTo(IE5);\r"
           "}\r"
           "}\r" +
           call + "\r" + kScriptTail + "\r";
}

std::string Generate(const BrowserRedirectSettings& settings, bool oldEditor)
{
    // The id is fixed so that repeated runs give the same text.
    FixedSnippetId ids("1234567");
    return GenerateBrowserRedirect(settings, {oldEditor, ids});
}

} // namespace

TEST(BrowserRedirectGenerator, WrappedWithTheDestinationsInRowOrder)
{
    // The values stand in the order of browserJump's parameters: NS2, NS3, NS4, then IE3, IE4,
    // IE5.
    const BrowserRedirectSettings settings{"http://n2.htm", "**", "(none)x", "ie3.htm", "**", "ftp://host/ie5"};
    EXPECT_EQ(
        Generate(settings, false),
        Wrapped("[Browser Redirect]",
                Expected("browserJump(\"http://n2.htm\",\"**\",\"(none)x\",\"ie3.htm\",\"**\",\"ftp://host/ie5\");")));
}

TEST(BrowserRedirectGenerator, OldEditorGetsTheBareScriptEndingWithCR)
{
    // Rows that are all "**" are still written out as six arguments; the generator drops none, and
    // leaves the skipping to jumpTo in the page.
    const BrowserRedirectSettings settings{"**", "**", "**", "**", "**", "**"};
    EXPECT_EQ(Generate(settings, true), Expected("browserJump(\"**\",\"**\",\"**\",\"**\",\"**\",\"**\");"));
}

TEST(BrowserRedirectGenerator, DestinationsAreWrittenAsJavaScriptStrings)
{
    // A quote gains a backslash, the backslash in e\f is doubled, and the CR in h\ri becomes the
    // two characters \r. Outer spaces, the apostrophe and <g> pass unchanged, and an empty
    // destination is written as "".
    const BrowserRedirectSettings settings{" a\"b ", "c'd", "e\\f", "<g>", "h\ri", ""};
    EXPECT_EQ(Generate(settings, true),
              Expected("browserJump(\" a\\\"b \",\"c'd\",\"e\\\\f\",\"<g>\",\"h\\ri\",\"\");"));
}
