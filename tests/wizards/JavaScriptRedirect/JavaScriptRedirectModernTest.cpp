// The JavaScript Redirect's modern form, compared whole and byte for byte.

#include <gtest/gtest.h>

#include "readers/ModernReading.h"
#include "tests/support/ExpectedModern.h"
#include "tests/support/ExpectedSnippet.h"
#include "tests/support/FormRun.h"
#include "wizards/JavaScriptRedirect/JavaScriptRedirectForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// Checks the modern redirect, which is an ordinary link whose address the script follows. Link
// builds the expected element and ModernOf generates the real one from a new form, so the tests
// can compare them byte for byte in the three output forms. Other tests cover escaping, the
// refusal of an empty address and the link text's lack of effect on the classic snippet. The last
// one reads links back into control settings and generates them again.
std::string Link(const std::string& href, const std::string& text)
{
    return "<a data-caprello=\"javascript-redirect\" data-caprello-id=\"1234567\" href=\"" + href + "\">" + text +
           "</a>";
}

// A new form for each call lets one case be generated several times with different outputs and no
// settings left over.
std::string ModernOf(const Settings& settings, OutputForm output = OutputForm::Modern, bool oldEditor = false)
{
    JavaScriptRedirectForm form;
    return ModernSnippetOf(form, settings, output, oldEditor);
}

} // namespace

TEST(JavaScriptRedirectModern, ALinkToTheAddressThatTheScriptFollows)
{
    // clang-format off
    const struct { Settings settings; const char* href; const char* text; } cases[] = {
        {{{"txtURL", "www.example.com/new/index.htm"}}, "http://www.example.com/new/index.htm", "http://www.example.com/new/index.htm"},
        {{{"cmbProtocol", "(none)"}, {"txtURL", "pages/a.htm"}}, "pages/a.htm", "pages/a.htm"},
        {{{"cmbProtocol", "https://"}, {"txtURL", "example.com/"}, {"txtLinkText", "Our new site"}}, "https://example.com/", "Our new site"},
        // The address as typed, its blanks too.
        {{{"cmbProtocol", "(none)"}, {"txtURL", " a.htm "}}, " a.htm ", " a.htm "},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(ModernOf(c.settings),
                  Wrapped("[JavaScript Redirect]", Link(c.href, c.text) + InlineEffectScript("javascript-redirect")))
            << c.href;
        // The shared output differs from the one above just by the missing inline script.
        EXPECT_EQ(ModernOf(c.settings, OutputForm::ModernShared),
                  Wrapped("[JavaScript Redirect]", Link(c.href, c.text)))
            << c.href;
        // The old editor gets the link and its script without the wrapper.
        EXPECT_EQ(ModernOf(c.settings, OutputForm::Modern, true),
                  Link(c.href, c.text) + InlineEffectScript("javascript-redirect"))
            << c.href;
    }
}

// What is typed counts as plain text, not as markup already escaped, so a typed "&amp;" becomes
// "&amp;amp;". The double quote is escaped in the attribute, where it would end the value, and
// left alone in the text.
TEST(JavaScriptRedirectModern, AddressAndTextLandEscapedAsTyped)
{
    // clang-format off
    // As an attribute value, and as the link's text (where a quote is as it is).
    const struct { const char* typed; const char* written; const char* text; } cases[] = {
        {"a.htm?x=1&y=2", "a.htm?x=1&amp;y=2", "a.htm?x=1&amp;y=2"},
        {"\"><script>alert(1)</script>", "&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;", "\"&gt;&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"it's", "it's", "it's"},
        {"&amp;", "&amp;amp;", "&amp;amp;"},
        {"\xF0\x9F\x98\x80 caf\x65\xCC\x81", "\xF0\x9F\x98\x80 caf\x65\xCC\x81", "\xF0\x9F\x98\x80 caf\x65\xCC\x81"}, // an emoji, a combining accent
        {"\xD8\xB5\xD9\x81\xD8\xAD\xD8\xA9 \xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7", "\xD8\xB5\xD9\x81\xD8\xAD\xD8\xA9 \xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7", "\xD8\xB5\xD9\x81\xD8\xAD\xD8\xA9 \xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7"}, // Arabic, a Devanagari conjunct
    };
    // clang-format on
    for (const auto& c : cases) {
        // With no link text the typed address lands in both places, so this one comparison covers
        // both kinds of escaping.
        EXPECT_EQ(ModernOf({{"cmbProtocol", "(none)"}, {"txtURL", c.typed}}, OutputForm::ModernShared),
                  Wrapped("[JavaScript Redirect]", Link(c.written, c.text)))
            << c.typed;
        // Here the address is fixed and the typed string is the link text, which must be escaped
        // just as the address is when it is shown.
        EXPECT_EQ(ModernOf({{"cmbProtocol", "(none)"}, {"txtURL", "a.htm"}, {"txtLinkText", c.typed}},
                           OutputForm::ModernShared),
                  Wrapped("[JavaScript Redirect]", Link("a.htm", c.text)))
            << c.typed;
    }
}

TEST(JavaScriptRedirectModern, RefusesAsTheClassicDoes)
{
    JavaScriptRedirectForm form;
    const Outcome outcome = RunModernForm(form, {{"txtURL", ""}});
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.refusal->message, "Please enter a URL");
}

TEST(JavaScriptRedirectModern, TheLinkTextLeavesTheClassicSnippetAsItWas)
{
    // Two forms are needed because a link text set on a shared one would still be there for the
    // second snippet.
    JavaScriptRedirectForm plain, withText;
    EXPECT_EQ(SnippetOf(withText, {{"txtURL", "a.htm"}, {"txtLinkText", "Go on"}}),
              SnippetOf(plain, {{"txtURL", "a.htm"}}));
}

TEST(JavaScriptRedirectModern, ReadsBackIntoTheSettingsThatMakeIt)
{
    // clang-format off
    const struct { Settings settings; std::vector<std::string> controls; } cases[] = {
        {{{"txtURL", "www.example.com/"}}, {"txtURL=http://www.example.com/"}},
        {{{"cmbProtocol", "(none)"}, {"txtURL", "a.htm?x=1&y=\"2\""}}, {"cmbProtocol=(none)", "txtURL=a.htm?x=1&y=\"2\""}},
        {{{"cmbProtocol", "(none)"}, {"txtURL", "#top"}, {"txtLinkText", "<Up> & away \xF0\x9F\x98\x80"}},
         {"cmbProtocol=(none)", "txtURL=#top", "txtLinkText=<Up> & away \xF0\x9F\x98\x80"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        const std::string snippet = ModernOf(c.settings, OutputForm::ModernShared);
        // The blank after the "a" makes the search match this tag's name and not another one that
        // begins with the same letter.
        const auto root = reading::ReadStartTag(snippet, snippet.find("<a "));
        ASSERT_TRUE(root);
        EXPECT_EQ(root->effect(), "javascript-redirect");
        // The reader is looked up by the effect's name, which the check above has just confirmed.
        // It gets the link text as well as the attributes, although that text stands after the
        // start tag.
        const reading::Candidates read = reading::ModernReaderOf(root->effect())->read(*root);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].snippetId, "1234567");
        EXPECT_EQ(read[0].controls, c.controls);
        // The id is the same fixed one in both runs, so whole snippets can be compared.
        EXPECT_EQ(ModernOf(SettingsFrom(read[0].controls), OutputForm::ModernShared), snippet);
    }
}
