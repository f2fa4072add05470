// The Jump List form models as caprello-snippet drives them: controls set from text,
// entries added with addRow, the checks, the record and the list editing.

#include <gtest/gtest.h>

#include "generators/JumpList.h"
#include "readers/ControlSetting.h"
#include "wizards/JumpList/JumpListForm.h"

using namespace caprello;

namespace {

// Sets one control by name, the way a text-driven caller would, and expects SetControlFromText to
// report no problem. ASSERT_EQ returns from this helper only, so after a refused setting the
// calling test is marked failed but still runs on.
void Set(FormModel& form, const std::string& name, const std::string& value)
{
    ASSERT_EQ(SetControlFromText(form, name, value), std::nullopt) << name;
}

// The expected side of the comparisons: a record filled by hand goes straight to GenerateJumpList.
// It uses the same id and editor flag as Generate below, so the two snippets can differ only
// through the record the form built. Change the id in both helpers or in neither.
std::string Generated(const JumpListSettings& settings)
{
    FixedSnippetId ids("1234567");
    return GenerateJumpList(settings, {false, ids});
}

// The actual side: form.generate runs the checks first and gives back either a refusal or a
// snippet in one Outcome.
Outcome Generate(JumpListForm& form)
{
    FixedSnippetId ids("1234567");
    return form.generate({false, ids});
}

// One refusal: the settings are applied in the order listed, then the given number of rows is
// added, and the message is what generate must answer.
struct CheckCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> settings;
    int rows;
    std::string message;
};

TEST(JumpListForm, ChecksRefuseInOrder)
{
    // Several cases break more than one rule, so the message shows which check runs first. With no
    // rows and a blank image URL the list message wins; with 32768 rows and a blank image URL the
    // entry limit wins. In button mode the empty txtImageURL is not complained about, only the
    // caption.
    const CheckCase cases[] = {
        {"empty list before everything", {{"txtImageURL", ""}}, 0, "Please add some items to the list"},
        {"empty list, button without caption", {{"optButton", "1"}}, 0, "Please add some items to the list"},
        {"image URL blank", {{"txtImageURL", "   "}}, 1, "Please fill in the image URL"},
        {"caption blank",
         {{"optButton", "1"}, {"txtCaption", "  "}, {"txtImageURL", ""}},
         1,
         "Please fill in the button caption"},
        {"header blank",
         {{"optOnClick", "1"}, {"txtListHeader", "   "}, {"txtCaption", ""}},
         1,
         "Please fill in the List Header"},
        {"too many entries", {{"txtImageURL", ""}}, 32768, "The jump list holds too many entries (at most 32767)."},
    };
    for (const CheckCase& c : cases) {
        JumpListForm form;
        for (const auto& [name, value] : c.settings)
            Set(form, name, value);
        // addRow accepts even row 32768. The limit of 32767 is enforced when the snippet is
        // generated, not while the list is filled.
        for (int i = 0; i < c.rows; ++i)
            ASSERT_TRUE(form.addRow("n", "u"));
        const Outcome outcome = Generate(form);
        // Must stop here on success, since the next line dereferences the refusal.
        ASSERT_FALSE(outcome.ok()) << c.what;
        EXPECT_EQ(*outcome.refusal, (Refusal{c.message, "Caprello"})) << c.what;
        EXPECT_EQ(outcome.snippet, "") << c.what;
    }
}

// The other side of the limit: exactly kMaxJumpListEntries rows pass, while the case with 32768
// rows above is refused.
TEST(JumpListForm, TheLargestListIsAccepted)
{
    JumpListForm form;
    Set(form, "txtImageURL", "a.gif");
    for (std::size_t i = 0; i < kMaxJumpListEntries; ++i)
        form.addRow("n", "u");
    EXPECT_TRUE(Generate(form).ok());
}

// A preview of a long list writes its first rows as the snippet of those rows alone would;
// the checks still see the whole list.
TEST(JumpListForm, APreviewWritesTheHeadOfTheList)
{
    for (OutputForm output : {OutputForm::Classic, OutputForm::Modern, OutputForm::ModernShared}) {
        JumpListForm whole, head;
        for (const char* row : {"a", "b", "c"})
            whole.addRow(row, std::string(row) + ".htm");
        for (const char* row : {"a", "b"})
            head.addRow(row, std::string(row) + ".htm");
        Set(whole, "txtImageURL", "go.gif");
        Set(head, "txtImageURL", "go.gif");
        FixedSnippetId ids("1234567");
        // The fourth value is the number of rows to write. Here 2 of the 3 rows a, b, c are
        // written, which must equal the snippet of a list holding a and b alone.
        const Outcome preview = whole.generate({false, ids, output, 2});
        const Outcome expected = head.generate({false, ids, output});
        ASSERT_TRUE(expected.ok());
        EXPECT_EQ(preview.snippet, expected.snippet) << static_cast<int>(output);
        // A row limit above the list's length changes nothing: 5 with three rows gives the same
        // text as no limit.
        EXPECT_EQ(whole.generate({false, ids, output, 5}).snippet, whole.generate({false, ids, output}).snippet);
    }
    JumpListForm full;
    // The bound is included, so the list ends up one row longer than kMaxJumpListEntries.
    for (std::size_t i = 0; i <= kMaxJumpListEntries; ++i)
        full.addRow("n", "u");
    FixedSnippetId ids("1234567");
    EXPECT_FALSE(full.generate({false, ids, OutputForm::Classic, 10}).ok());
}

// Entry names keep their blanks (" A " stays as it is), while the caption loses them ("  Go  "
// becomes "Go"). The target " _top " is trimmed and then mapped to the script expression top.
TEST(JumpListForm, ButtonRecordTrimsTheCaptionAndMapsTheTarget)
{
    JumpListForm form;
    form.addRow(" A ", "a.htm");
    form.addRow("B", "b.htm");
    Set(form, "txtImageURL", "ignored.gif"); // a hidden field's text is kept but not used
    Set(form, "optButton", "1");
    Set(form, "txtCaption", "  Go  ");
    Set(form, "cmbTargetFrame", " _top ");

    JumpListSettings expected;
    expected.names = {" A ", "B"};
    expected.urls = {"a.htm", "b.htm"};
    expected.caption = "Go";
    expected.targetExpression = "top";
    EXPECT_EQ(Generate(form).snippet, Generated(expected));
}

TEST(JumpListForm, ImageUrlIsComposedAndTrimmed)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"http://", "  x.org/pic.gif ", "http://x.org/pic.gif"},
        {"(none)", " images/pic.gif ", "images/pic.gif"},
        {"http://", "file://c:/pic.gif", "file://c:/pic.gif"}, // the prefix switches the list to (none)
    };
    for (auto [type, typed, url] : cases) {
        JumpListForm form;
        form.addRow("A", "a.htm");
        Set(form, "cmbProtocolImage", type);
        Set(form, "txtImageURL", typed);
        JumpListSettings expected;
        expected.names = {"A"};
        expected.urls = {"a.htm"};
        expected.imageUrl = url;
        EXPECT_EQ(Generate(form).snippet, Generated(expected)) << typed;
    }
}

TEST(JumpListForm, OnChangeSetsTheHeaderFlagAndImageClearsIt)
{
    // A new form starts with the image type: the header flag is off, and the header and caption
    // fields are hidden.
    JumpListForm form;
    form.addRow("A", "a.htm");
    EXPECT_FALSE(form.chkListHeader.checked);
    EXPECT_FALSE(form.txtListHeader.visible);
    EXPECT_FALSE(form.txtCaption.visible);

    Set(form, "optOnClick", "1");
    Set(form, "txtListHeader", " Go to ");
    EXPECT_TRUE(form.chkListHeader.checked);
    EXPECT_TRUE(form.txtListHeader.visible);
    EXPECT_FALSE(form.image.box.visible);
    // The header box stays hidden even while it is checked. Its state is set by the option
    // buttons, and the user sees only the text field.
    EXPECT_FALSE(form.chkListHeader.visible);

    JumpListSettings expected;
    expected.names = {"A"};
    expected.urls = {"a.htm"};
    expected.headerFlag = true;
    // Unlike the caption, the header text reaches the snippet with its blanks.
    expected.headerText = " Go to ";
    EXPECT_EQ(Generate(form).snippet, Generated(expected));

    Set(form, "optImage", "1");
    Set(form, "txtImageURL", "p.gif");
    EXPECT_FALSE(form.chkListHeader.checked);
    // Leaving on-change mode hides the header text but does not erase it. The snippet must
    // therefore depend on the flag, not on whether the text is empty, and no selected option line
    // may appear.
    EXPECT_EQ(form.txtListHeader.text, " Go to ");
    EXPECT_FALSE(form.txtListHeader.visible);
    EXPECT_EQ(Generate(form).snippet.find("<option selected"), std::string::npos);

    Set(form, "optButton", "1");
    EXPECT_FALSE(form.chkListHeader.checked);
    EXPECT_TRUE(form.txtCaption.visible);
    EXPECT_FALSE(form.image.box.visible);
}

// Fields the form does not show (set by a shared link or a page read back) do not reach the
// snippet: the header box never shows, so the header follows the option buttons alone.
TEST(JumpListForm, AFieldTheFormDoesNotShowContributesNothing)
{
    // Markup that is easy to spot in the snippet if a hidden field's text were used after all.
    const std::string payload = "\"><script>alert(1)</script>";
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> hidden;
        std::vector<std::pair<std::string, std::string>> shown;
    };
    // In each case the first list includes settings for hidden fields and the second only what
    // matters on the visible form; both must give the same snippet. The last case works the other
    // way round: clearing the hidden flag in on-change mode must not drop the header "Pick".
    const Case cases[] = {
        {"a header in image mode",
         {{"txtImageURL", "p.gif"}, {"chkListHeader", "1"}, {"txtListHeader", payload}},
         {{"txtImageURL", "p.gif"}}},
        {"a header in button mode",
         {{"optButton", "1"}, {"txtCaption", "Go"}, {"chkListHeader", "1"}, {"txtListHeader", payload}},
         {{"optButton", "1"}, {"txtCaption", "Go"}}},
        {"a header typed before image mode",
         {{"optOnClick", "1"}, {"txtListHeader", payload}, {"optImage", "1"}, {"txtImageURL", "p.gif"}},
         {{"txtImageURL", "p.gif"}}},
        {"the header flag cleared in on-change mode",
         {{"optOnClick", "1"}, {"chkListHeader", "0"}, {"txtListHeader", "Pick"}},
         {{"optOnClick", "1"}, {"txtListHeader", "Pick"}}},
    };
    for (const Case& c : cases) {
        JumpListForm hiddenForm, shownForm;
        for (JumpListForm* form : {&hiddenForm, &shownForm})
            form->addRow("A", "a.htm");
        for (const auto& [name, value] : c.hidden)
            Set(hiddenForm, name, value);
        for (const auto& [name, value] : c.shown)
            Set(shownForm, name, value);
        const Outcome hidden = Generate(hiddenForm);
        const Outcome shown = Generate(shownForm);
        // Both must succeed before the comparison means anything, because a refusal leaves the
        // snippet empty and two refusals would compare equal.
        ASSERT_TRUE(hidden.ok() && shown.ok()) << c.what;
        EXPECT_EQ(hidden.snippet, shown.snippet) << c.what;
    }
}

// The warning follows the selected type. The fields each type needs are filled in as the test
// switches, so the form is complete at every check.
TEST(JumpListForm, PreviewWarningOnlyForTheImageType)
{
    JumpListForm form;
    Set(form, "txtImageURL", "p.gif");
    form.addRow("A", "a.htm");
    EXPECT_EQ(form.previewWarning(), "JumpList");
    Set(form, "optButton", "1");
    Set(form, "txtCaption", "Go");
    EXPECT_EQ(form.previewWarning(), std::nullopt);
    Set(form, "optOnClick", "1");
    Set(form, "txtListHeader", "Go");
    EXPECT_EQ(form.previewWarning(), std::nullopt);
}

// The names in list order, so that a move or deletion can be compared in one step.
std::vector<std::string> Names(const JumpListForm& form)
{
    std::vector<std::string> names;
    for (const JumpListEntry& entry : form.entries())
        names.push_back(entry.name);
    return names;
}

// moveUp and moveDown return the row to select afterwards. Moving row 1 up turns A, B, C into B,
// A, C and returns 0. At either end the list and the row stay as they were, and -1 for no
// selection comes back as -1.
TEST(JumpListForm, MovesAndDeletesAtTheEndsAndWithoutASelection)
{
    struct Case {
        const char* what;
        char operation; // u(p), d(own), x (delete)
        int row;
        std::vector<std::string> names;
        int selected;
    };
    const Case cases[] = {
        {"up from the middle", 'u', 1, {"B", "A", "C"}, 0},
        {"down from the middle", 'd', 1, {"A", "C", "B"}, 2},
        {"up from the first", 'u', 0, {"A", "B", "C"}, 0},
        {"down from the last", 'd', 2, {"A", "B", "C"}, 2},
        {"up without selection", 'u', -1, {"A", "B", "C"}, -1},
        {"down without selection", 'd', -1, {"A", "B", "C"}, -1},
        {"delete the last", 'x', 2, {"A", "B"}, 0},
        {"delete without selection", 'x', -1, {"A", "B", "C"}, 0},
        {"delete beyond the list", 'x', 3, {"A", "B", "C"}, 0},
    };
    for (const Case& c : cases) {
        JumpListForm form;
        for (const char* name : {"A", "B", "C"})
            form.addRow(name, std::string(name) + ".htm");
        // deleteRow returns no selection, so the delete cases keep this 0, which is why their
        // expected value is 0 whatever the row.
        int selected = 0;
        if (c.operation == 'u')
            selected = form.moveUp(c.row);
        else if (c.operation == 'd')
            selected = form.moveDown(c.row);
        else
            form.deleteRow(c.row);
        EXPECT_EQ(Names(form), c.names) << c.what;
        EXPECT_EQ(selected, c.selected) << c.what;
        for (const JumpListEntry& entry : form.entries())
            EXPECT_EQ(entry.url, entry.name + ".htm") << c.what; // name and URL move together
    }
    // With no entries even row 0 is out of range: the moves return it unchanged and the deletion
    // does nothing.
    JumpListForm empty;
    EXPECT_EQ(empty.moveUp(0), 0);
    EXPECT_EQ(empty.moveDown(0), 0);
    empty.deleteRow(0);
    EXPECT_TRUE(empty.entries().empty());
}

// The web page reaches the list and its add form only through the form model's interface.
TEST(JumpListForm, TheListRowsInterfaceTakesRowsFromItsAddForm)
{
    JumpListForm jumpList;
    // The calls below go through the base class reference, so the test covers what a caller
    // knowing only FormModel can use.
    FormModel& list = jumpList;
    const std::unique_ptr<FormModel> add = list.makeRowForm();
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->helpTopic(), "JumpList");

    Set(*add, "txtURL", "a.htm");
    const RowOutcome refused = add->takeRow();
    EXPECT_EQ(refused.refusal, (Refusal{"Please enter a name", "Caprello"}));
    EXPECT_EQ(refused.row, std::nullopt);
    EXPECT_EQ(add->find("txtURL")->text, "a.htm"); // a refusal keeps the fields

    Set(*add, "txtName", " A ");
    const RowOutcome taken = add->takeRow();
    EXPECT_EQ(taken.refusal, std::nullopt);
    ASSERT_TRUE(taken.row);
    EXPECT_EQ(*taken.row, (ListRow{"A", "http://a.htm"}));
    EXPECT_EQ(add->find("txtName")->text, "");
    EXPECT_EQ(add->find("txtURL")->text, "");

    // takeRow only hands the row over; the caller has to add it to the list. The rows compared
    // below hold A once, from this call.
    list.addRow(taken.row->name, taken.row->url);
    list.addRow("B", "b.htm");
    EXPECT_EQ(list.moveUp(1), 0);
    EXPECT_EQ(list.rows(), (std::vector<ListRow>{{"B", "b.htm"}, {"A", "http://a.htm"}}));
    list.deleteRow(0);
    EXPECT_EQ(list.rows(), (std::vector<ListRow>{{"A", "http://a.htm"}}));

    // The add form has no list of its own.
    EXPECT_TRUE(add->rows().empty());
    // On a form without a list these calls are harmless answers rather than errors: addRow returns
    // false, a move returns the row it was given and makeRowForm returns null, which a caller has
    // to test for.
    EXPECT_FALSE(add->addRow("C", "c.htm"));
    EXPECT_EQ(add->moveDown(0), 0);
    EXPECT_EQ(add->makeRowForm(), nullptr);
}

// With both fields blank the name is reported, so it is checked first. A field of blanks counts as
// empty.
TEST(JumpListAddForm, ChecksNameThenUrl)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"  ", "  ", "Please enter a name"},
        {"", "a.htm", "Please enter a name"},
        {"A", "   ", "Please enter a URL"},
    };
    for (auto [name, url, message] : cases) {
        JumpListAddForm form;
        Set(form, "txtName", name);
        Set(form, "txtURL", url);
        EXPECT_EQ(form.check(), (Refusal{message, "Caprello"})) << name << "|" << url;
    }
}

TEST(JumpListAddForm, EntryIsTrimmedAndComposed)
{
    const std::tuple<const char*, const char*, JumpListEntry> cases[] = {
        {"http://", " x.org/a.htm ", {"Home", "http://x.org/a.htm"}},
        {"(none)", "b.htm", {"Home", "b.htm"}},
        {"http://", "file://c:/b.htm", {"Home", "file://c:/b.htm"}},
    };
    for (const auto& [type, url, entry] : cases) {
        JumpListAddForm form;
        Set(form, "cmbProtocol", type);
        Set(form, "txtURL", url);
        Set(form, "txtName", "  Home ");
        EXPECT_EQ(form.check(), std::nullopt);
        EXPECT_EQ(form.entry(), entry) << url;
    }
}

TEST(JumpListAddForm, ClearingKeepsTheHyperlinkType)
{
    JumpListAddForm form;
    Set(form, "cmbProtocol", "ftp://");
    Set(form, "txtURL", "host/a");
    Set(form, "txtName", "A");
    form.clearFields();
    EXPECT_EQ(form.url.box.text, "");
    EXPECT_EQ(form.txtName.text, "");
    EXPECT_EQ(form.url.list.currentText(), "ftp://");
}

} // namespace
