// The Clock's modern form, compared whole and byte for byte.

#include <gtest/gtest.h>

#include "readers/ModernReading.h"
#include "tests/support/ExpectedModern.h"
#include "tests/support/ExpectedSnippet.h"
#include "tests/support/FormRun.h"
#include "wizards/Clock/ClockForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// The element is empty because the script fills in the time; data-hours is the one part that
// differs between the formats. The id is the one ModernSnippetOf uses when the caller passes none.
std::string Span(const std::string& hours)
{
    return "<span data-caprello=\"clock\" data-caprello-id=\"1234567\" data-hours=\"" + hours + "\"></span>";
}

} // namespace

TEST(ClockModern, EachFormatWithItsScriptInline)
{
    // clang-format off
    const struct { const char* format; const char* hours; } cases[] = {
        {"#0", "12"},
        {"#1", "24"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Each format starts from a new form, so the second cannot pass on a selection left by the
        // first.
        ClockForm form;
        EXPECT_EQ(ModernSnippetOf(form, {{"cmbFormat", c.format}}),
                  Wrapped("[Clock]", Span(c.hours) + InlineEffectScript("clock")))
            << c.format;
    }
}

TEST(ClockModern, SharedScriptLeavesTheMarkupAlone)
{
    ClockForm form;
    // Compared with the inline form, only the script is gone: the wrapper and the span stay the
    // same.
    EXPECT_EQ(ModernSnippetOf(form, {{"cmbFormat", "#1"}}, OutputForm::ModernShared), Wrapped("[Clock]", Span("24")));
}

TEST(ClockModern, OldEditorGetsNoWrapper)
{
    ClockForm form;
    // With no settings given, the form's default format applies, which is the 12-hour one.
    EXPECT_EQ(ModernSnippetOf(form, {}, OutputForm::Modern, true), Span("12") + InlineEffectScript("clock"));
}

TEST(ClockModern, RefusesWithoutAFormatAsTheClassicDoes)
{
    ClockForm form;
    // An index of -1 means that nothing is selected. The empty settings passed below leave it that
    // way, so the run reaches the refusal.
    form.find("cmbFormat")->current = -1;
    const Outcome outcome = RunModernForm(form, {});
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.refusal->message, "Please select a time format");
}

TEST(ClockModern, ReadsBackIntoTheSettingsThatMakeIt)
{
    for (const char* format : {"#0", "#1"}) {
        ClockForm form;
        const std::string snippet = ModernSnippetOf(form, {{"cmbFormat", format}}, OutputForm::ModernShared);
        // The wrapper comes first in the snippet, so reading has to start at the root element's
        // own tag.
        const std::size_t at = snippet.find("<span");
        const auto root = reading::ReadStartTag(snippet, at);
        ASSERT_TRUE(root);
        EXPECT_EQ(root->effect(), "clock");
        const reading::Candidates read = reading::ModernReaderOf("clock")->read(*root);
        // Exactly one candidate must come back, and read[0] below relies on it.
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].snippetId, "1234567");
        // The reader must return the same "#0" or "#1" spelling that went in, as in
        // "cmbFormat=#1".
        EXPECT_EQ(read[0].controls, std::vector<std::string>{std::string("cmbFormat=") + format});
    }
}
