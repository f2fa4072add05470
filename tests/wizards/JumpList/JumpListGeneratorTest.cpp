// The Jump List snippet, compared whole: the script part, its wrapper, and the three forms.

#include <gtest/gtest.h>

#include "generators/JumpList.h"
#include "tests/support/ExpectedSnippet.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// The script part expected in front of every form, with \r as the line end. jump ignores an empty
// address, so choosing a header line, whose value is empty, goes nowhere. For "_blank" it opens a
// new window; any other target must be a window or frame object, because its location is assigned.
const std::string kScript =
    kScriptHead +
    "function jump(aHref,targetFrame)\r{\rif (aHref != \"\")\r{\rif (targetFrame == \"_blank\")\r{\r"
    "window.open(aHref);\r} else {\rtargetFrame.location = aHref;\r}\r}\r}\r" +
    kScriptTail;

// What the new editor gets; for the old editor the bare kScript is expected.
const std::string kWrappedScript = Wrapped("[Jump List Code (will not appear in browser)]", kScript);

// The fixed id 4711 is what makes whole-text comparison possible, as it becomes part of the form
// name, CaprelloJumpListForm4711.
std::string Generate(const JumpListSettings& settings, bool oldEditor = false)
{
    FixedSnippetId ids("4711");
    return GenerateJumpList(settings, {oldEditor, ids});
}

// Names and URLs are parallel lists: the entry at one index takes its text from names and its
// address from urls.
JumpListSettings TwoEntries()
{
    JumpListSettings settings;
    settings.names = {"Home", "News \"today\""};
    settings.urls = {"index.htm", "news/a.htm\" x=\""}; // the quotes of an attribute value are escaped
    return settings;
}

// The image URL and caption choose the form; the last field is the exact text expected after the
// script.
struct FormCase {
    const char* name;
    std::string imageUrl;
    std::string caption;
    std::string form;
};

class JumpListForms : public ::testing::TestWithParam<std::tuple<FormCase, bool>> {};

TEST_P(JumpListForms, ScriptThenFormWithTheWrapperOnlyForTheNewEditor)
{
    const auto& [formCase, oldEditor] = GetParam();
    JumpListSettings settings = TwoEntries();
    settings.imageUrl = formCase.imageUrl;
    settings.caption = formCase.caption;
    settings.targetExpression = "top";
    EXPECT_EQ(Generate(settings, oldEditor), (oldEditor ? kScript : kWrappedScript) + formCase.form);
}

// A name's quotes stay as typed, since they are element text, while those in the URL become
// &quot;. An OPTION has no closing tag and ends with \r.
const std::string kEntries =
    "<OPTION VALUE=\"index.htm\">Home\r<OPTION VALUE=\"news/a.htm&quot; x=&quot;\">News \"today\"\r";

// Three forms times two editors give six tests. A caption selects the button, an image URL without
// a caption the linked image, and neither of them the list that jumps on change. The image form
// addresses the list through document and the form's name, because a link has no this.form as the
// button and the list do.
INSTANTIATE_TEST_SUITE_P(
    AllForms, JumpListForms,
    ::testing::Combine(
        ::testing::Values(
            FormCase{"Button", "pic.gif", "Go!", // the caption wins over the image
                     "<FORM NAME=\"CaprelloJumpListForm4711\">\r<SELECT NAME=\"jumpTo\">\r" + kEntries +
                         "</SELECT>\r<INPUT TYPE=\"button\" onClick=\"jump(this.form.jumpTo.options[this.form."
                         "jumpTo.selectedIndex].value,top)\" VALUE=\"Go!\">\r</FORM>"},
            FormCase{"Image", "http://x/pic.gif", "",
                     "<FORM NAME=\"CaprelloJumpListForm4711\">\r<SELECT NAME=\"jumpTo\">\r" + kEntries +
                         "</SELECT>\r<a href = \"javascript:jump(document.CaprelloJumpListForm4711.jumpTo.options["
                         "document.CaprelloJumpListForm4711.jumpTo.selectedIndex].value,top)\">\r"
                         "<img src=\"http://x/pic.gif\" border=\"0\"></a>\r</FORM>"},
            FormCase{"OnChange", "", "",
                     "<FORM NAME=\"CaprelloJumpListForm4711\"><SELECT onChange=\"jump(this.form.jumpTo.options["
                     "this.form.jumpTo.selectedIndex].value,top)\"  NAME=\"jumpTo\">\r" +
                         kEntries + "</SELECT></FORM>"}),
        ::testing::Bool()),
    [](const auto& info) {
        // Gives names such as ButtonOldEditor. GoogleTest needs them unique and free of spaces or
        // punctuation.
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "OldEditor" : "NewEditor");
    });

// The entries come out as C, A, B, so nothing sorts them. No target is set here, and the jump call
// then gets window.
TEST(JumpListGenerator, HeaderLineKeepsItsSpacesAndPrecedesTheEntriesInOrder)
{
    JumpListSettings settings;
    settings.names = {"C", "A", "B"};
    settings.urls = {"c.htm", "a.htm", "b.htm"};
    settings.headerFlag = true;
    settings.headerText = " Go to ";
    EXPECT_EQ(Generate(settings, true),
              kScript +
                  "<FORM NAME=\"CaprelloJumpListForm4711\"><SELECT onChange=\"jump(this.form.jumpTo.options["
                  "this.form.jumpTo.selectedIndex].value,window)\"  NAME=\"jumpTo\">\r"
                  "<option selected value=\"\"> Go to </option>\r"
                  "<OPTION VALUE=\"c.htm\">C\r<OPTION VALUE=\"a.htm\">A\r<OPTION VALUE=\"b.htm\">B\r</SELECT></FORM>");
}

// The generator goes by headerFlag alone, so the button form gets a header line too. Keeping the
// flag off in button mode is up to the form model.
TEST(JumpListGenerator, HeaderLineInTheButtonForm)
{
    JumpListSettings settings;
    settings.names = {"A"};
    settings.urls = {"a.htm"};
    settings.caption = "Go";
    settings.headerFlag = true;
    settings.headerText = "Pick";
    const std::string text = Generate(settings, true);
    EXPECT_NE(text.find("<SELECT NAME=\"jumpTo\">\r<option selected value=\"\">Pick</option>\r"
                        "<OPTION VALUE=\"a.htm\">A\r</SELECT>\r"),
              std::string::npos)
        << text;
}

// The same id source serves both calls, and each call takes one number from it. The quote closing
// the NAME attribute is part of the search, so Form1 cannot match Form10.
TEST(JumpListGenerator, EachCallDrawsItsOwnId)
{
    SequentialIds ids;
    JumpListSettings settings = TwoEntries();
    EXPECT_NE(GenerateJumpList(settings, {false, ids}).find("CaprelloJumpListForm1\""), std::string::npos);
    EXPECT_NE(GenerateJumpList(settings, {false, ids}).find("CaprelloJumpListForm2\""), std::string::npos);
}

TEST(JumpListTargetExpression, EveryRowOfTheTable)
{
    // Blank text means the current window. _blank stays a quoted string because jump compares it
    // with "_blank"; _parent, _top and _self become window objects. Matching is case-sensitive, so
    // "_Top" is taken as a frame name and looked up in parent.frames.
    const std::pair<const char*, const char*> cases[] = {
        {"", "window"},
        {"   ", "window"},
        {"_blank", "'_blank'"},
        {"_parent", "parent"},
        {" _top ", "top"},
        {"_self", "self"},
        {"_Top", "parent.frames['_Top']"},
        {"main", "parent.frames['main']"},
        {" left frame ", "parent.frames['left frame']"},
        {"\t_top", "parent.frames['\t_top']"}, // only blanks are trimmed
    };
    for (auto [typed, expression] : cases)
        EXPECT_EQ(TargetExpression(typed), expression) << "[" << typed << "]";
}

} // namespace
