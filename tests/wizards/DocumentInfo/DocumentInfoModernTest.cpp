// Document Info's modern form, compared whole and byte for byte.

#include <gtest/gtest.h>

#include "readers/ModernReading.h"
#include "tests/support/ExpectedModern.h"
#include "tests/support/ExpectedSnippet.h"
#include "tests/support/FormRun.h"
#include "wizards/DocumentInfo/DocumentInfoForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// Checks the modern snippet as text, before a browser has filled it in: a list element with the
// chosen facts in data-facts and an empty span after each caption. ModernOf runs a new form with
// the given settings, and the tests compare its output with literal markup for each list type and
// output form. The later tests give such markup to the reader, which must return the settings that
// make it and must return nothing for facts in a shape the form does not write. This constant
// names the four facts in the order they are written.
const char* const kAll = "Last Modified,Document URL,Referrer,Document Title";

// Settings that are not named keep the form's starting values, which some tests rely on to get the
// ordered list.
std::string ModernOf(const Settings& settings, OutputForm output = OutputForm::Modern, bool oldEditor = false)
{
    DocumentInfoForm form;
    return ModernSnippetOf(form, settings, output, oldEditor);
}

} // namespace

TEST(DocumentInfoModern, EachListMethodWithTheCaptionsInTheMarkup)
{
    // This holds just the attributes common to the cases; the tag and data-facts differ and are
    // written out in each row.
    const std::string start = "data-caprello=\"document-info\" data-caprello-id=\"1234567\"";
    // clang-format off
    const struct { const char* option; const char* rows; std::string markup; } cases[] = {
        {"optOrderedList", kAll,
         "<ol " + start + " data-facts=\"last-modified url referrer title\"><li>Last Modified: <span></span></li>"
         "<li>URL: <span></span></li><li>Referrer: <span></span></li><li>Title: <span></span></li></ol>"},
        {"optUnorderedList", "Referrer",
         "<ul " + start + " data-facts=\"referrer\"><li>Referrer: <span></span></li></ul>"},
        // The line breaks' text begins with a blank and ends with a break, as the classic one.
        {"optBRSep", "Last Modified,Document Title",
         "<span " + start + " data-facts=\"last-modified title\"> Last Modified: <span></span><br />"
         "Title: <span></span><br /></span>"},
        {"optPSep", "Document URL,Referrer",
         "<div " + start + " data-facts=\"url referrer\"><p>URL: <span></span></p><p>Referrer: <span></span></p></div>"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(ModernOf({{"InfoList", c.rows}, {c.option, "1"}}),
                  Wrapped("[Document Info]", c.markup + InlineEffectScript("document-info")))
            << c.option;
}

// The title is ticked before the date here, yet both data-facts and the list items put
// last-modified first.
TEST(DocumentInfoModern, FactsInTheirOwnOrderWhateverTheOrderTicked)
{
    EXPECT_EQ(
        ModernOf({{"InfoList", "Document Title,Last Modified"}, {"optUnorderedList", "1"}}, OutputForm::ModernShared),
        Wrapped("[Document Info]",
                "<ul data-caprello=\"document-info\" data-caprello-id=\"1234567\" data-facts=\"last-modified "
                "title\"><li>Last Modified: <span></span></li><li>Title: <span></span></li></ul>"));
}

// No list type is set, so this also shows that the ordered list is the starting choice. The inline
// script stays although the wrapper goes.
TEST(DocumentInfoModern, OldEditorGetsNoWrapper)
{
    EXPECT_EQ(ModernOf({{"InfoList", "Referrer"}}, OutputForm::Modern, true),
              "<ol data-caprello=\"document-info\" data-caprello-id=\"1234567\" data-facts=\"referrer\"><li>Referrer: "
              "<span></span></li></ol>" +
                  InlineEffectScript("document-info"));
}

TEST(DocumentInfoModern, RefusesWithoutAFactAsTheClassicDoes)
{
    DocumentInfoForm form;
    // With no settings at all no fact is ticked, which is enough for a refusal. The list type
    // needs no setting, as one is chosen from the start.
    const Outcome outcome = RunModernForm(form, {});
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.refusal->message, "Please select one or more information items");
    EXPECT_EQ(outcome.refusal->title, "Document Information - Caprello");
}

// The first case sets no list type but reads back optOrderedList=1, because the reader takes the
// type from the tag and names it even when it is the starting one.
TEST(DocumentInfoModern, ReadsBackIntoTheSettingsThatMakeIt)
{
    // clang-format off
    const struct { Settings settings; std::vector<std::string> controls; } cases[] = {
        {{{"InfoList", kAll}}, {std::string("InfoList=") + kAll, "optOrderedList=1"}},
        {{{"InfoList", "Referrer"}, {"optUnorderedList", "1"}}, {"InfoList=Referrer", "optUnorderedList=1"}},
        {{{"InfoList", "Last Modified,Document Title"}, {"optBRSep", "1"}}, {"InfoList=Last Modified,Document Title", "optBRSep=1"}},
        {{{"InfoList", "Document URL"}, {"optPSep", "1"}}, {"InfoList=Document URL", "optPSep=1"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        const std::string snippet = ModernOf(c.settings, OutputForm::ModernShared);
        // The element may be ol, ul, span or div, so it cannot be searched for by name. The inner
        // find locates the end of the wrapper's opening comment, 3 steps over its "-->", and the
        // next bracket opens the element.
        const auto root = reading::ReadStartTag(snippet, snippet.find("<", snippet.find("-->") + 3));
        ASSERT_TRUE(root);
        const reading::Candidates read = reading::ModernReaderOf(root->effect())->read(*root);
        // The entry read[0] is used below, so an empty result has to end the test here.
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].snippetId, "1234567");
        EXPECT_EQ(read[0].controls, c.controls);
        EXPECT_EQ(ModernOf(SettingsFrom(read[0].controls), OutputForm::ModernShared), snippet);
    }
}

// The rows are, in turn, an empty list, facts out of order, a repeated fact, an unknown fact, a
// missing attribute and a tag that no list type uses. Accepting one of them would give settings
// that generate a different snippet.
TEST(DocumentInfoModern, ReadsNoFactsItDoesNotWrite)
{
    // clang-format off
    const char* const tags[] = {
        "<ol data-caprello=\"document-info\" data-caprello-id=\"1\" data-facts=\"\">",
        "<ol data-caprello=\"document-info\" data-caprello-id=\"1\" data-facts=\"title url\">",
        "<ol data-caprello=\"document-info\" data-caprello-id=\"1\" data-facts=\"url url\">",
        "<ol data-caprello=\"document-info\" data-caprello-id=\"1\" data-facts=\"urls\">",
        "<ol data-caprello=\"document-info\" data-caprello-id=\"1\">",
        "<table data-caprello=\"document-info\" data-caprello-id=\"1\" data-facts=\"url\">",
    };
    // clang-format on
    for (const char* tag : tags) {
        const auto root = reading::ReadStartTag(tag, 0);
        // Each tag must parse as a start tag first, so that the empty result below comes from the
        // reader of this effect and not from the parsing.
        ASSERT_TRUE(root);
        EXPECT_TRUE(reading::ModernReaderOf("document-info")->read(*root).empty()) << tag;
    }
}
