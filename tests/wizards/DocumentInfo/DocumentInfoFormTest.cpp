// The Document Info form as caprello-snippet drives it: controls set by name, then OK's steps.

#include <gtest/gtest.h>

#include "generators/DocumentInfo.h"
#include "readers/ControlSetting.h"
#include "tests/support/FormRun.h"
#include "wizards/DocumentInfo/DocumentInfoForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// Fills a form by control name, runs OK's steps and checks either the resulting snippet or the
// refusal. Most cases ask for the old editor's bare script, from which CallLine cuts the
// displayInfo call, so a case can state its five arguments alone. In that call the four row flags
// come first and the list method last, whereas DocumentInfoSettings takes the method first. Tests
// that need an unusual form state build the form themselves and pass it to the shared runner.
Outcome RunForm(const Settings& settings, bool oldEditor = false)
{
    DocumentInfoForm form;
    return test::RunForm(form, settings, oldEditor);
}

// The call line the snippet ends with, taken from a snippet (old editor: no wrapper).
std::string CallLine(const std::string& snippet)
{
    // Finds the CR that ends the call line, so the snippet must have its closing "// -->" at the
    // start of a line.
    const std::size_t end = snippet.rfind("\r// -->");
    // Searching from end - 1 skips the CR just found and stops at the one before the call. In
    // "}\rdisplayInfo(0,0,1,0,0);\r// -->" end is 25 and start is 2, which leaves the 23
    // characters of the call.
    const std::size_t start = snippet.rfind('\r', end - 1) + 1;
    return snippet.substr(start, end - start);
}

} // namespace

TEST(DocumentInfoForm, LoadsTheFourRowsUncheckedAndOrderedListSelected)
{
    DocumentInfoForm form;
    EXPECT_EQ(form.InfoList.items,
              (std::vector<std::string>{"Last Modified", "Document URL", "Referrer", "Document Title"}));
    EXPECT_EQ(form.InfoList.rowChecked, (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(form.optOrderedList.checked);
    EXPECT_FALSE(form.optUnorderedList.checked || form.optBRSep.checked || form.optPSep.checked);
    EXPECT_EQ(form.helpTopic(), "DocumentInfo");
}

TEST(DocumentInfoForm, PassesTheCheckedRowsAndTheListType)
{
    struct Case {
        Settings settings;
        std::string callLine;
    };
    // Read each call as Last Modified, Document URL, Referrer, Document Title, then the method: 0
    // ordered, 1 unordered, 2 line break, 3 double line break.
    const Case cases[] = {
        {{{"InfoList", "Referrer"}}, "displayInfo(0,0,1,0,0);"},
        {{{"InfoList", "Last Modified,Document URL,Referrer,Document Title"}, {"optPSep", "1"}},
         "displayInfo(1,1,1,1,3);"},
        // The facts keep their order whatever the order they are named in.
        {{{"InfoList", "Document Title,Last Modified"}, {"optBRSep", "1"}}, "displayInfo(1,0,0,1,2);"},
        {{{"InfoList", "Document URL"}, {"optUnorderedList", "1"}}, "displayInfo(0,1,0,0,1);"},
        {{{"optPSep", "1"}, {"optOrderedList", "1"}, {"InfoList", "Document Title"}}, "displayInfo(0,0,0,1,0);"},
        // Setting the list again replaces the earlier choice.
        {{{"InfoList", "Referrer"}, {"InfoList", "Document URL"}}, "displayInfo(0,1,0,0,0);"},
    };
    for (const Case& c : cases) {
        Outcome outcome = RunForm(c.settings, true);
        ASSERT_TRUE(outcome.ok()) << c.callLine;
        EXPECT_EQ(CallLine(outcome.snippet), c.callLine);
    }
    // The whole text is the generator's, wrapped or not.
    EXPECT_EQ(RunForm({{"InfoList", "Referrer"}}).snippet, [] {
        // The same choice as displayInfo(0,0,1,0,0), with the method moved to the front: 0 for the
        // ordered list, then the third row's flag.
        FixedSnippetId ids("1");
        return GenerateDocumentInfo(DocumentInfoSettings{0, 0, 0, 1, 0}, SnippetEnv{false, ids});
    }());
    EXPECT_EQ(RunForm({{"InfoList", "Referrer"}}, true).snippet, [] {
        FixedSnippetId ids("1");
        return GenerateDocumentInfo(DocumentInfoSettings{0, 0, 0, 1, 0}, SnippetEnv{true, ids});
    }());
}

// Each row of the table drops the winner of an earlier one. Line break wins over ordered and
// double, ordered wins over double, and double wins over unordered; method 1 is what remains, even
// with no button selected.
TEST(DocumentInfoForm, TakesTheListMethodInTheOrderLineBreakOrderedDoubleLineBreak)
{
    // More than one button or none selected shows which test comes first.
    struct Case {
        bool ordered, unordered, lineBreak, doubleLineBreak;
        std::string method;
    };
    // clang-format off
    const Case cases[] = {
        {true, false, true, true, "2"},
        {true, false, false, true, "0"},
        {false, true, false, true, "3"},
        {false, true, false, false, "1"},
        {false, false, false, false, "1"},
    };
    // clang-format on
    for (const Case& c : cases) {
        DocumentInfoForm form;
        // One row has to be checked, or the form would refuse before a list method shows up in a
        // snippet.
        form.InfoList.rowChecked[0] = true;
        // The buttons are set directly because a button cannot be cleared by name: the value "0"
        // is refused, as the last test shows.
        form.optOrderedList.checked = c.ordered;
        form.optUnorderedList.checked = c.unordered;
        form.optBRSep.checked = c.lineBreak;
        form.optPSep.checked = c.doubleLineBreak;
        // Three arguments select the shared runner, which uses the form prepared here; the
        // two-argument helper above would build a new one with the defaults.
        Outcome outcome = RunForm(form, {}, true);
        ASSERT_TRUE(outcome.ok());
        EXPECT_EQ(CallLine(outcome.snippet), "displayInfo(1,0,0,0," + c.method + ");") << c.method;
    }
}

TEST(DocumentInfoForm, RefusesWhenNoRowIsChecked)
{
    // The third case checks a row and then sets the list to an empty text, which clears it again.
    const std::vector<Settings> cases = {
        {},
        {{"optPSep", "1"}},
        {{"InfoList", "Referrer"}, {"InfoList", ""}},
    };
    for (const Settings& settings : cases) {
        Outcome outcome = RunForm(settings);
        ASSERT_FALSE(outcome.ok());
        EXPECT_EQ(*outcome.refusal,
                  (Refusal{"Please select one or more information items", "Document Information - Caprello"}));
        EXPECT_EQ(outcome.snippet, "");
    }
}

TEST(DocumentInfoForm, RefusesARowThatIsNotInTheList)
{
    DocumentInfoForm form;
    // Gives the form a state that differs from its defaults, so that a refused value which cleared
    // the rows would be noticed below.
    ASSERT_EQ(SetControlFromText(form, "InfoList", "Referrer"), std::nullopt);
    // One unknown name refuses the whole value, even though Referrer is valid; the next line shows
    // that case matters too.
    EXPECT_NE(SetControlFromText(form, "InfoList", "Referrer,Author"), std::nullopt);
    EXPECT_NE(SetControlFromText(form, "InfoList", "referrer"), std::nullopt);
    EXPECT_NE(SetControlFromText(form, "optPSep", "0"), std::nullopt);
    // Setting the list normally replaces the earlier choice, so finding Referrer still checked
    // shows that the refused values changed nothing.
    EXPECT_EQ(form.InfoList.rowChecked, (std::vector<bool>{false, false, true, false}));
    EXPECT_TRUE(form.optOrderedList.checked);
}
