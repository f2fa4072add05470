// The Current Time's modern form, compared whole and byte for byte.

#include <gtest/gtest.h>

#include "readers/ModernReading.h"
#include "tests/support/ExpectedModern.h"
#include "tests/support/ExpectedSnippet.h"
#include "tests/support/FormRun.h"
#include "wizards/CurrentTime/CurrentTimeForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// Checks the modern snippet, a span whose data attributes carry the hours and the separator for a
// script to use. Span builds the expected element, and ModernOf fills in a form and returns what
// it generates. The tests compare the two for the inline, shared and old-editor outputs, then
// cover escaping and refusals. The last test goes the other way: it reads a snippet back into
// control settings and generates it again from them.
std::string Span(const std::string& hours, const std::string& separator)
{
    return "<span data-caprello=\"current-time\" data-caprello-id=\"1234567\" data-hours=\"" + hours +
           "\" data-separator=\"" + separator + "\"></span>";
}

// A new form is made for each call, so settings from one case cannot reach the next, and a control
// that is not named keeps its starting value.
std::string ModernOf(const Settings& settings, OutputForm output = OutputForm::Modern, bool oldEditor = false)
{
    CurrentTimeForm form;
    return ModernSnippetOf(form, settings, output, oldEditor);
}

} // namespace

// Empty settings show the starting values, 12 hours and a colon. Choice #0 gives data-hours 12 and
// choice #1 gives 24.
TEST(CurrentTimeModern, EachFormatAndSeparator)
{
    // clang-format off
    const struct { Settings settings; const char* hours; const char* separator; } cases[] = {
        {{}, "12", ":"},
        {{{"cmbFormat", "#1"}}, "24", ":"},
        {{{"cmbFormat", "#1"}, {"txtSeparator", "."}}, "24", "."},
        {{{"cmbFormat", "#0"}, {"txtSeparator", " "}}, "12", " "},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(ModernOf(c.settings),
                  Wrapped("[Current Time]", Span(c.hours, c.separator) + InlineEffectScript("current-time")))
            << c.hours << c.separator;
}

// The two options drop different parts: the shared output keeps the wrapper but has no inline
// script, while the old editor's keeps the script but has no wrapper.
TEST(CurrentTimeModern, SharedScriptAndOldEditor)
{
    EXPECT_EQ(ModernOf({{"cmbFormat", "#1"}}, OutputForm::ModernShared), Wrapped("[Current Time]", Span("24", ":")));
    EXPECT_EQ(ModernOf({}, OutputForm::Modern, true), Span("12", ":") + InlineEffectScript("current-time"));
}

// The separator stands in a double-quoted attribute, so the double quote must become an entity,
// while the single quote and the backslash stay as they are. Bytes of UTF-8 characters pass
// through unchanged.
TEST(CurrentTimeModern, SeparatorLandsEscapedAsTyped)
{
    // clang-format off
    const struct { const char* typed; const char* written; } cases[] = {
        {"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\"", "&quot;"}, {"'", "'"}, {"\\", "\\"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"}, // an emoji
        {"\xCC\x81", "\xCC\x81"},                 // a combining acute accent alone
        {"\xD8\xA8", "\xD8\xA8"},                 // Arabic beh
        {"\xE0\xA4\x95", "\xE0\xA4\x95"},         // Devanagari ka
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(ModernOf({{"txtSeparator", c.typed}}, OutputForm::ModernShared),
                  Wrapped("[Current Time]", Span("12", c.written)))
            << c.typed;
}

TEST(CurrentTimeModern, RefusesAsTheClassicDoes)
{
    CurrentTimeForm form;
    // An index of -1 leaves the combo box with nothing chosen.
    form.find("cmbFormat")->current = -1;
    Outcome outcome = RunModernForm(form, {});
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.refusal->message, "Please select a time format");

    // A new form is needed here, as the first one still has no format chosen.
    CurrentTimeForm empty;
    // The separator starts as a colon, so it has to be emptied explicitly to be refused.
    outcome = RunModernForm(empty, {{"txtSeparator", ""}});
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.refusal->message, "Please select a time separator");
}

TEST(CurrentTimeModern, ReadsBackIntoTheSettingsThatMakeIt)
{
    // clang-format off
    const struct { Settings settings; std::vector<std::string> controls; } cases[] = {
        {{}, {"cmbFormat=#0", "txtSeparator=:"}},
        {{{"cmbFormat", "#1"}, {"txtSeparator", "<"}}, {"cmbFormat=#1", "txtSeparator=<"}},
        {{{"txtSeparator", "\""}}, {"cmbFormat=#0", "txtSeparator=\""}},
        {{{"txtSeparator", "\xD8\xA8"}}, {"cmbFormat=#0", "txtSeparator=\xD8\xA8"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        const std::string snippet = ModernOf(c.settings, OutputForm::ModernShared);
        // The search for the span steps over the wrapper's opening comment, so reading starts at
        // the element itself.
        const auto root = reading::ReadStartTag(snippet, snippet.find("<span"));
        ASSERT_TRUE(root);
        const reading::Candidates read = reading::ModernReaderOf(root->effect())->read(*root);
        // This stops the test before read[0] is used on an empty list.
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].snippetId, "1234567");
        // The reader names both controls even where they hold their starting values, and gives the
        // separator unescaped: &lt; in the snippet comes back as <.
        EXPECT_EQ(read[0].controls, c.controls);
        // Feeding the controls back must give the same bytes, so a setting lost or changed in
        // reading shows up here.
        EXPECT_EQ(ModernOf(SettingsFrom(read[0].controls), OutputForm::ModernShared), snippet);
    }
}
