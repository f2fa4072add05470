/*
 * Checks how a URL box and the prefix list beside it work together. Detection finds a known prefix
 * at the start of the text, and composing joins the chosen prefix and the text without looking for
 * a second one. A selector on a form links the two: once the typed text brings its own prefix, the
 * list moves to (none), so that the composed URL doesn't carry two.
 */
#include <gtest/gtest.h>

#include "readers/ControlSetting.h"
#include "services/HyperlinkTypes.h"
#include "wizards/FormModel.h"

using namespace caprello;

// The match is case-sensitive and starts at the first character, so a leading blank or a missing
// slash is enough to fail it. mailto: needs only its colon.
TEST(DetectUrlPrefix, NinePrefixesExactlyAtTheStart)
{
    for (const char* text : {"http://", "http://x", "mailto:a@b", "ftp://h", "file:///c", "https://h", "news://n",
                             "telnet://t", "gopher://g", "wais://w"})
        EXPECT_TRUE(DetectUrlPrefix(text)) << text;
    for (const char* text : {"", "HTTP://x", "Http://x", " http://x", "mailto", "ftp:/x", "javascript:x", "(none)",
                             "http:/", "www.example.com"})
        EXPECT_FALSE(DetectUrlPrefix(text)) << text;
}

// The entry (none) adds nothing to the text. With the flag set, blanks go from both ends, so a
// text of blanks leaves the bare prefix.
TEST(ComposeUrl, PrefixAndTextWithAndWithoutTrimming)
{
    EXPECT_EQ(ComposeUrl("http://", "pages/a.htm", false), "http://pages/a.htm");
    EXPECT_EQ(ComposeUrl("(none)", "pages/a.htm", false), "pages/a.htm");
    EXPECT_EQ(ComposeUrl("(none)", "  pages/a.htm  ", true), "pages/a.htm");
    EXPECT_EQ(ComposeUrl("(none)", "  pages/a.htm  ", false), "  pages/a.htm  ");
    EXPECT_EQ(ComposeUrl("http://", "   ", true), "http://");
    EXPECT_EQ(ComposeUrl("ftp://", "\tx ", true), "ftp://\tx") << "only blanks are trimmed";
    EXPECT_EQ(ComposeUrl("http://", "http://x", false), "http://http://x") << "the prefix is never compared";
}

namespace {

// A minimal form with two selectors that differ in their default entry and last flag. The tests
// reach them by control name through SetControlFromText, and make() can stay empty as no snippet
// is built.
class UrlForm : public FormModel {
public:
    UrlSelector& url = addUrlSelector("cmbProtocol", "txtURL", kHttpType, true);
    UrlSelector& page = addUrlSelector("cmbProtocolImage", "txtImageURL", kNoneType, false);
    Outcome make(const SnippetEnv&) override { return {}; }
    std::string helpTopic() const override { return "Url"; }
};

} // namespace

TEST(UrlSelector, ListFilledWithItsDefault)
{
    UrlForm form;
    // The nine prefixes and (none).
    ASSERT_EQ(form.url.list.items.size(), 10u);
    EXPECT_EQ(form.url.list.items[2], "(none)");
    EXPECT_EQ(form.url.list.currentText(), "http://");
    EXPECT_EQ(form.page.list.currentText(), "(none)");
}

TEST(UrlSelector, EachKeystrokeRunsPrefixDetection)
{
    UrlForm form;
    std::string typed;
    for (char c : std::string("http://")) {
        typed += c;
        // Runs before the new character is set, so it sees the state after the previous one: the
        // last pass still finds the default while the box holds http:/.
        EXPECT_EQ(form.url.list.current, kHttpType) << "not yet at " << typed;
        ASSERT_EQ(SetControlFromText(form, "txtURL", typed), std::nullopt);
    }
    EXPECT_EQ(form.url.list.current, kNoneType);
    EXPECT_EQ(form.url.box.text, "http://") << "the text is never altered";

    // Detection only ever moves the list to (none); an emptied box doesn't bring the earlier
    // prefix back.
    SetControlFromText(form, "txtURL", "");
    EXPECT_EQ(form.url.list.current, kNoneType) << "clearing the box leaves the list at (none)";

    SetControlFromText(form, "cmbProtocol", "http://");
    SetControlFromText(form, "txtURL", "http://a");
    EXPECT_EQ(form.url.list.current, kNoneType) << "choosing a prefix again, then typing, switches back";

    SetControlFromText(form, "cmbProtocol", "ftp://");
    SetControlFromText(form, "txtURL", "HTTP://a");
    EXPECT_EQ(form.url.list.currentText(), "ftp://");
    EXPECT_EQ(FormModel::composeUrl(form.url), "ftp://HTTP://a");
}
