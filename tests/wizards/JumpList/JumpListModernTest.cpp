// The Jump List's modern form, compared whole and byte for byte.

#include <gtest/gtest.h>

#include "readers/ModernReading.h"
#include "tests/support/ExpectedModern.h"
#include "tests/support/ExpectedSnippet.h"
#include "tests/support/FormRun.h"
#include "wizards/JumpList/JumpListForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

const char* const kLabel = "[Jump List Code (will not appear in browser)]";

using Rows = std::vector<ListRow>;
const Rows kRows = {{"Home", "index.htm"}, {"News", "news.htm"}, {"Contact", "mailto:me@example.com"}};

std::string ModernOf(const Rows& rows, const Settings& settings, OutputForm output = OutputForm::Modern,
                     bool oldEditor = false)
{
    JumpListForm form;
    for (const ListRow& row : rows)
        form.addRow(row.name, row.url);
    return ModernSnippetOf(form, settings, output, oldEditor);
}

Outcome RunModern(const Rows& rows, const Settings& settings)
{
    JumpListForm form;
    for (const ListRow& row : rows)
        form.addRow(row.name, row.url);
    return RunModernForm(form, settings);
}

// The element with its attributes after the id, and the links of kRows with this target.
std::string Element(const std::string& attributes, const std::string& target = "")
{
    const std::string t = target.empty() ? "" : " target=\"" + target + "\"";
    return "<span data-caprello=\"jump-list\" data-caprello-id=\"1234567\"" + attributes + "><a href=\"index.htm\"" +
           t + ">Home</a> |\r<a href=\"news.htm\"" + t + ">News</a> |\r<a href=\"mailto:me@example.com\"" + t +
           ">Contact</a></span>";
}

} // namespace

TEST(JumpListModern, LinksThatTheScriptMakesANamedListWithItsControl)
{
    // clang-format off
    const struct { const char* what; Settings settings; std::string expected; } cases[] = {
        {"image", {{"txtImageURL", "www.example.com/go.gif"}},
         Element(" data-label=\"Go to page\" data-go=\"image\" data-image=\"http://www.example.com/go.gif\" data-alt=\"Go\"")},
        {"image with its own text", {{"cmbProtocolImage", "(none)"}, {"txtImageURL", "go.gif"}, {"txtAltText", "Show the page"}},
         Element(" data-label=\"Go to page\" data-go=\"image\" data-image=\"go.gif\" data-alt=\"Show the page\"")},
        {"button, its caption trimmed", {{"optButton", "1"}, {"txtCaption", " Go "}},
         Element(" data-label=\"Go to page\" data-go=\"button\" data-caption=\"Go\"")},
        {"on change, the header as typed", {{"optOnClick", "1"}, {"txtListHeader", " Go to "}, {"txtListLabel", "Our pages"}},
         Element(" data-label=\"Our pages\" data-header=\" Go to \" data-go=\"change\"")},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(ModernOf(kRows, c.settings), Wrapped(kLabel, c.expected + InlineEffectScript("jump-list"))) << c.what;
        EXPECT_EQ(ModernOf(kRows, c.settings, OutputForm::ModernShared), Wrapped(kLabel, c.expected)) << c.what;
        EXPECT_EQ(ModernOf(kRows, c.settings, OutputForm::ModernShared, true), c.expected) << c.what;
    }
}

TEST(JumpListModern, EveryLinkOpensInTheTargetFrame)
{
    // clang-format off
    const struct { const char* typed; const char* target; } cases[] = {
        {"", ""}, {"   ", ""}, {"_blank", "_blank"}, {" _top ", "_top"}, {"_parent", "_parent"}, {"_self", "_self"},
        {"main", "main"}, {"_Top", "_Top"}, {"a\"b&c", "a&quot;b&amp;c"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(ModernOf(kRows, {{"optButton", "1"}, {"txtCaption", "Go"}, {"cmbTargetFrame", c.typed}},
                           OutputForm::ModernShared, true),
                  Element(" data-label=\"Go to page\" data-go=\"button\" data-caption=\"Go\"", c.target))
            << c.typed;
}

TEST(JumpListModern, RowsAndTextsLandEscapedInListOrder)
{
    // clang-format off
    const struct { const char* typed; const char* written; } cases[] = {
        {"A & B", "A &amp; B"},
        {"</a><script>x()</script>", "&lt;/a&gt;&lt;script&gt;x()&lt;/script&gt;"},
        {"\"quoted\" it's", "\"quoted\" it's"},
        {"&lt;", "&amp;lt;"},
        {"\xF0\x9F\x8F\xA0 Zuhause e\xCC\x81", "\xF0\x9F\x8F\xA0 Zuhause e\xCC\x81"},
        {"\xD8\xA7\xD9\x84\xD8\xB1\xD8\xA6\xD9\x8A\xD8\xB3\xD9\x8A\xD8\xA9 \xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x8D\xE0\xA4\xB0\xE0\xA5\x80", "\xD8\xA7\xD9\x84\xD8\xB1\xD8\xA6\xD9\x8A\xD8\xB3\xD9\x8A\xD8\xA9 \xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x8D\xE0\xA4\xB0\xE0\xA5\x80"},
        {"two\rlines\nhere", "two&#10;lines&#10;here"},
    };
    // clang-format on
    for (const auto& c : cases) {
        const std::string w = c.written;
        std::string attributeWritten = w;
        ReplaceAll("\"", "&quot;", attributeWritten);
        ReplaceAll("\n", "&#10;", attributeWritten);
        const std::string header = std::string(c.typed).find_first_of("\r\n") == std::string::npos ? c.typed : "H";
        const std::string headerWritten = header == "H" ? "H" : attributeWritten;
        EXPECT_EQ(ModernOf({{c.typed, c.typed}, {"Last", "last.htm"}},
                           {{"optOnClick", "1"}, {"txtListHeader", header}, {"txtListLabel", header}},
                           OutputForm::ModernShared, true),
                  "<span data-caprello=\"jump-list\" data-caprello-id=\"1234567\" data-label=\"" + headerWritten +
                      "\" data-header=\"" + headerWritten + "\" data-go=\"change\"><a href=\"" + attributeWritten +
                      "\">" + w + "</a> |\r<a href=\"last.htm\">Last</a></span>")
            << c.typed;
    }
}

TEST(JumpListModern, RefusesTheClassicChecksThenANamelessListOrImage)
{
    // clang-format off
    const struct { Rows rows; Settings settings; const char* message; const char* control; } cases[] = {
        {{}, {{"txtListLabel", ""}}, "Please add some items to the list", "lstMain"},
        {kRows, {{"txtImageURL", " "}, {"txtListLabel", ""}}, "Please fill in the image URL", "txtImageURL"},
        {kRows, {{"optButton", "1"}, {"txtCaption", "Go"}, {"txtListLabel", "  "}},
         "Please enter the list's name, which readers who cannot see the page are given", "txtListLabel"},
        {kRows, {{"txtImageURL", "go.gif"}, {"txtAltText", " "}},
         "Please enter the image's text, which readers who cannot see the image are given", "txtAltText"},
    };
    // clang-format on
    for (const auto& c : cases) {
        const Outcome outcome = RunModern(c.rows, c.settings);
        ASSERT_FALSE(outcome.ok()) << c.message;
        EXPECT_EQ(outcome.refusal->message, c.message);
        EXPECT_EQ(outcome.refusal->control, c.control);
    }
    // A button needs no image text; the classic form knows neither text.
    EXPECT_TRUE(RunModern(kRows, {{"optButton", "1"}, {"txtCaption", "Go"}, {"txtAltText", ""}}).ok());
    JumpListForm plain, withoutTexts;
    plain.addRow("A", "a.htm");
    withoutTexts.addRow("A", "a.htm");
    EXPECT_EQ(SnippetOf(withoutTexts, {{"txtImageURL", "go.gif"}, {"txtAltText", ""}, {"txtListLabel", ""}}),
              SnippetOf(plain, {{"txtImageURL", "go.gif"}}));
}

TEST(JumpListModern, ReadsBackIntoTheRowsAndSettingsThatMakeIt)
{
    // clang-format off
    const struct { Rows rows; Settings settings; std::vector<std::string> controls; } cases[] = {
        {kRows, {{"txtImageURL", "www.example.com/go.gif"}},
         {"txtImageURL=http://www.example.com/go.gif", "txtAltText=Go", "txtListLabel=Go to page"}},
        {kRows, {{"optButton", "1"}, {"txtCaption", "Go <now>"}, {"cmbTargetFrame", "_top"}},
         {"cmbTargetFrame=_top", "optButton=1", "txtCaption=Go <now>", "txtListLabel=Go to page"}},
        {{{"A & \"B\"", "a.htm?x=1&y=2"}, {"\xF0\x9F\x98\x80", "#e"}},
         {{"optOnClick", "1"}, {"txtListHeader", " Choose "}, {"txtListLabel", "Pages"}, {"cmbTargetFrame", "main"}},
         {"cmbTargetFrame=main", "optOnClick=1", "txtListLabel=Pages", "txtListHeader= Choose "}},
    };
    // clang-format on
    for (const auto& c : cases) {
        const std::string snippet = ModernOf(c.rows, c.settings, OutputForm::ModernShared);
        const auto root = reading::ReadStartTag(snippet, snippet.find("<span"));
        ASSERT_TRUE(root);
        const reading::Candidates read = reading::ModernReaderOf(root->effect())->read(*root);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].snippetId, "1234567");
        EXPECT_EQ(read[0].controls, c.controls);
        Rows rows;
        for (const auto& [name, url] : read[0].rows)
            rows.push_back({name, url});
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(ModernOf(rows, SettingsFrom(read[0].controls), OutputForm::ModernShared), snippet);
    }
}

TEST(JumpListModern, ReadsTheLinksInTheLineBreaksThePageStoresThemWith)
{
    const std::string snippet = ModernOf(kRows, {{"optButton", "1"}, {"txtCaption", "Go"}}, OutputForm::ModernShared);
    for (const char* lineBreak : {"\r\n", "\n"}) {
        std::string stored = snippet;
        ReplaceAll("\r", lineBreak, stored);
        const auto root = reading::ReadStartTag(stored, stored.find("<span"));
        ASSERT_TRUE(root);
        const reading::Candidates read = reading::ModernReaderOf(root->effect())->read(*root);
        ASSERT_EQ(read.size(), 1u) << (lineBreak[0] == '\n' ? "LF" : "CR LF");
        Rows rows;
        for (const auto& [name, url] : read[0].rows)
            rows.push_back({name, url});
        EXPECT_EQ(rows, kRows);
    }
}
