// A command line's settings applied to a form, as caprello-snippet, a shared link and a page
// read back apply them.

#include <gtest/gtest.h>

#include "readers/SnippetCommand.h"
#include "wizards/JumpList/JumpListForm.h"

using namespace caprello;

namespace {

// The result of the lookup is used unchecked, so the word must be one that FindCommandForm knows.
// The fixed date keeps the form the same whatever day the test runs.
std::unique_ptr<FormModel> FormOf(const char* word)
{
    return FindCommandForm(word)->makeForm({2001, 2, 3});
}

// The control must exist on the form, since the pointer from find is followed without a check.
std::string TextOf(FormModel& form, const std::string& name)
{
    return form.find(name)->text;
}

} // namespace

TEST(ApplyEachSnippetArgument, ReportsEachWrongSettingByNameAndAppliesTheOthers)
{
    std::unique_ptr<FormModel> form = FormOf("TEXTSCROLL");
    SnippetOptions options;
    const std::vector<std::string> wrong = ApplyEachSnippetArgument(
        *form, "TEXTSCROLL", {"txtText=first", "noSuch=1", "sldSpeed=999", "--bogus", "txtWidth=30", "--row"}, options);
    // Messages come in the order of the arguments, and a wrong one doesn't stop those after it:
    // txtWidth is still set after three errors. The closing --row has nothing behind it, so both
    // its name and its URL are lacking.
    EXPECT_EQ(wrong,
              (std::vector<std::string>{"no control named noSuch", "sldSpeed: a whole number from 0 to 100 is needed",
                                        "unknown option --bogus", "--row needs a name and a URL"}));
    EXPECT_EQ(TextOf(*form, "txtText"), "first");
    EXPECT_EQ(TextOf(*form, "txtWidth"), "30");
}

TEST(ApplySnippetArguments, ALineBreakInAOneLineBoxOrARowIsRefusedByName)
{
    struct Case {
        const char* word;
        std::vector<std::string> args;
        std::string message;
    };
    // A lone CR, a lone LF and a CR LF are each refused, at the end of a value as well as inside
    // it. For a row, the name and the URL are both checked.
    const Case cases[] = {
        {"NAVIGATEBACKFORWARD",
         {"optButtonBack=1", "txtCaptionBack=Back\n');alert(1);('"},
         "txtCaptionBack: a one-line box holds no line break"},
        {"FLOATINGWINDOW", {"txtURL=p.htm\r"}, "txtURL: a one-line box holds no line break"},
        {"JUMPLIST", {"cmbTargetFrame=_top\nx"}, "cmbTargetFrame: a one-line box holds no line break"},
        {"JUMPLIST", {"--row", "Home\nNews", "index.htm"}, "--row: a name or URL holds no line break"},
        {"JUMPLIST", {"--row", "Home", "index.htm\r\n"}, "--row: a name or URL holds no line break"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<FormModel> form = FormOf(c.word);
        SnippetOptions options;
        EXPECT_EQ(ApplySnippetArguments(*form, c.word, c.args, options), c.message) << c.message;
    }
    // A box of several lines takes them.
    std::unique_ptr<FormModel> form = FormOf("TEXTSCROLL");
    SnippetOptions options;
    // No value means success; otherwise the result is the message for the refused argument.
    EXPECT_EQ(ApplySnippetArguments(*form, "TEXTSCROLL", {"txtText=Two\r\nlines"}, options), std::nullopt);
    EXPECT_EQ(TextOf(*form, "txtText"), "Two\r\nlines");
}

TEST(ApplySnippetArguments, AUrlOrAListEntryIsSetWithoutTheBlanksAroundIt)
{
    struct Case {
        const char* word;
        const char* box;
        std::string value;
        std::string kept;
    };
    const std::string padding(300, ' ');
    // Tabs go as well as spaces, but a blank inside the value stays, as in "a b.gif". A value of
    // nothing but blanks is accepted here and leaves the box empty; that a URL is needed is not
    // checked at this step.
    const Case cases[] = {
        {"JAVASCRIPTREDIRECT", "txtURL", "  next.htm\t ", "next.htm"},
        {"BROWSERREDIRECT", "txtURLN2", padding + "old.htm" + padding, "old.htm"},
        {"NAVIGATEBACKFORWARD", "txtImageURLBack", " a b.gif ", "a b.gif"},
        {"JAVASCRIPTREDIRECT", "txtURL", "   ", ""},
    };
    for (const Case& c : cases) {
        std::unique_ptr<FormModel> form = FormOf(c.word);
        SnippetOptions options;
        ASSERT_EQ(ApplySnippetArguments(*form, c.word, {std::string(c.box) + "=" + c.value}, options), std::nullopt);
        EXPECT_EQ(TextOf(*form, c.box), c.kept) << c.word;
    }
    // A list entry is set as the add dialog takes one, without the blanks around its name and URL.
    std::unique_ptr<FormModel> list = FormOf("JUMPLIST");
    SnippetOptions listOptions;
    ASSERT_EQ(
        ApplySnippetArguments(*list, "JUMPLIST", {"--row", " Home" + padding, padding + "index.htm "}, listOptions),
        std::nullopt);
    // The cast to a reference throws if the word ever yields another kind of form, so the test
    // fails instead of reading a wrong object.
    EXPECT_EQ(dynamic_cast<JumpListForm&>(*list).entries(), (std::vector<JumpListEntry>{{"Home", "index.htm"}}));
    // Other boxes keep their blanks.
    std::unique_ptr<FormModel> form = FormOf("NAVIGATEBACKFORWARD");
    SnippetOptions options;
    // A caption is text to be shown, so its blanks belong to the value.
    ASSERT_EQ(ApplySnippetArguments(*form, "NAVIGATEBACKFORWARD", {"txtCaptionBack= Back "}, options), std::nullopt);
    EXPECT_EQ(TextOf(*form, "txtCaptionBack"), " Back ");
}
