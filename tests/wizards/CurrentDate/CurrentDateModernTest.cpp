// The Current Date's modern form, compared whole and byte for byte.

#include <gtest/gtest.h>

#include "readers/ModernReading.h"
#include "tests/support/ExpectedModern.h"
#include "tests/support/ExpectedSnippet.h"
#include "tests/support/FormRun.h"
#include "wizards/CurrentDate/CurrentDateForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// The attributes are joined directly to the id, so a non-empty text must begin with a blank. The
// id is fixed here and has to match the one the support functions give out.
std::string Span(const std::string& attributes)
{
    return "<span data-caprello=\"current-date\" data-caprello-id=\"1234567\"" + attributes + "></span>";
}

// The form on Tuesday 5 January 1999.
std::string ModernOf(const Settings& settings, OutputForm output = OutputForm::Modern, bool oldEditor = false)
{
    // Each call starts from a new form, so a setting left out means the default: format 0, and "/"
    // in the separator box.
    CurrentDateForm form(1999, 1, 5);
    return ModernSnippetOf(form, settings, output, oldEditor);
}

} // namespace

// Checks the attributes that describe each format to the script: formats 1 to 5 carry a separator,
// 0 and 6 to 10 do not. The position in the list is turned into a name such as "d-m-yy", so a
// change in the list's order would show here as a wrong name.
TEST(CurrentDateModern, EachFormatWithItsFieldsAndTheSeparatorWhereItIsWritten)
{
    // clang-format off
    const struct { const char* format; const char* separator; const char* attributes; } cases[] = {
        {"#0", "/", " data-format=\"full\""},
        {"#1", "/", " data-format=\"m-d-yy\" data-separator=\"/\""},
        {"#2", "-", " data-format=\"d-m-yy\" data-separator=\"-\""},
        {"#3", ".", " data-format=\"m-d-yyyy\" data-separator=\".\""},
        {"#4", " ", " data-format=\"d-m-yyyy\" data-separator=\" \""},
        {"#5", "/", " data-format=\"d-month-yyyy\" data-separator=\"/\""},
        // The separator box is there but the format writes none.
        {"#6", "-", " data-format=\"weekday\""},
        {"#7", "-", " data-format=\"month\""},
        {"#8", "-", " data-format=\"m\""},
        {"#9", "-", " data-format=\"d\""},
        {"#10", "-", " data-format=\"yyyy\""},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(ModernOf({{"cmbFormat", c.format}, {"txtSeparator", c.separator}}),
                  Wrapped("[Current Date]", Span(c.attributes) + InlineEffectScript("current-date")))
            << c.format;
}

// The span is the same in both outputs. The shared one leaves out the inline script, and the old
// editor leaves out the label but keeps the script. No separator is set for format 3, so the
// default "/" is written.
TEST(CurrentDateModern, SharedScriptAndOldEditor)
{
    EXPECT_EQ(ModernOf({{"cmbFormat", "#3"}}, OutputForm::ModernShared),
              Wrapped("[Current Date]", Span(" data-format=\"m-d-yyyy\" data-separator=\"/\"")));
    EXPECT_EQ(ModernOf({}, OutputForm::Modern, true),
              Span(" data-format=\"full\"") + InlineEffectScript("current-date"));
}

// The separator lands in a double-quoted attribute, not in a script string, so the escaping
// differs from the classic form: "&", the angle brackets and the double quote become entities,
// while the apostrophe and the backslash stay as typed. Characters of several UTF-8 bytes must
// come through with each byte intact, even a combining mark that has no base letter.
TEST(CurrentDateModern, SeparatorLandsEscapedAsTyped)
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
        EXPECT_EQ(ModernOf({{"cmbFormat", "#1"}, {"txtSeparator", c.typed}}, OutputForm::ModernShared),
                  Wrapped("[Current Date]",
                          Span(std::string(" data-format=\"m-d-yy\" data-separator=\"") + c.written + "\"")))
            << c.typed;
}

TEST(CurrentDateModern, RefusesAsTheClassicDoes)
{
    CurrentDateForm form(1999, 1, 5);
    // The selection is cleared on the control itself, without going through a text setting. The
    // separator still holds "/", so the format's check alone can refuse.
    form.find("cmbFormat")->current = -1;
    Outcome outcome = RunModernForm(form, {});
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.refusal->message, "Please select a date format");

    // A new form is needed, as the first one has no format selected. Format 2 enables the box
    // before it is emptied; under format 0 an empty box would be accepted.
    CurrentDateForm empty(1999, 1, 5);
    outcome = RunModernForm(empty, {{"cmbFormat", "#2"}, {"txtSeparator", ""}});
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.refusal->message, "Please type in a separator");
}

// Makes a snippet, reads its start tag back into settings and makes a second snippet from those;
// the two must be equal to the byte. Format 10 shows that the settings themselves may differ: its
// "-" is not in the markup, so it is not read back, yet the snippet comes out the same.
TEST(CurrentDateModern, ReadsBackIntoTheSettingsThatMakeIt)
{
    // clang-format off
    const struct { Settings settings; std::vector<std::string> controls; } cases[] = {
        {{{"cmbFormat", "#0"}}, {"cmbFormat=#0"}},
        {{{"cmbFormat", "#5"}, {"txtSeparator", "&"}}, {"cmbFormat=#5", "txtSeparator=&"}},
        {{{"cmbFormat", "#2"}, {"txtSeparator", "\""}}, {"cmbFormat=#2", "txtSeparator=\""}},
        {{{"cmbFormat", "#1"}, {"txtSeparator", "\xF0\x9F\x98\x80"}}, {"cmbFormat=#1", "txtSeparator=\xF0\x9F\x98\x80"}},
        {{{"cmbFormat", "#10"}, {"txtSeparator", "-"}}, {"cmbFormat=#10"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        const std::string snippet = ModernOf(c.settings, OutputForm::ModernShared);
        const auto root = reading::ReadStartTag(snippet, snippet.find("<span"));
        ASSERT_TRUE(root);
        // The reader is looked up by the effect named in the tag itself, so this also checks that
        // the written name leads to a reader. Exactly one candidate must come back before the
        // first is looked at.
        const reading::Candidates read = reading::ModernReaderOf(root->effect())->read(*root);
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].snippetId, "1234567");
        EXPECT_EQ(read[0].controls, c.controls);
        // The controls read are applied to a new form, which closes the circle. Comparing snippets
        // catches a value that was read back but decoded wrongly.
        EXPECT_EQ(ModernOf(SettingsFrom(read[0].controls), OutputForm::ModernShared), snippet);
    }
}

// The first tag names a format that is not among the eleven. The second names a known one but
// lacks the separator that this format is written with, so there is no setting to report. Both
// give an empty list rather than a guess or a default.
TEST(CurrentDateModern, ReadsNoFormatItDoesNotWrite)
{
    for (const char* tag : {"<span data-caprello=\"current-date\" data-caprello-id=\"1\" data-format=\"y-m-d\">",
                            "<span data-caprello=\"current-date\" data-caprello-id=\"1\" data-format=\"m-d-yy\">"}) {
        const auto root = reading::ReadStartTag(tag, 0);
        // The tag itself must parse, so that an empty result below comes from the reader and not
        // from a malformed tag.
        ASSERT_TRUE(root);
        EXPECT_TRUE(reading::ModernReaderOf("current-date")->read(*root).empty()) << tag;
    }
}
