/*
 * Checks that OK on a form with a missing or out-of-range value gives a refusal with the expected
 * message and control name. Each table row goes through PrepareSnippet, which turns the arguments
 * into a form with its controls set, and then through GeneratePrepared, which must answer with a
 * refusal instead of a snippet. The form that adds an entry to a jump list is tested apart, by
 * setting its two fields and calling check directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "readers/ControlSetting.h"
#include "readers/SnippetCommand.h"
#include "wizards/JumpList/JumpListForm.h"

using namespace caprello;

namespace {

// A refused OK: caprello-snippet's arguments (the word first), the message, and the control
// the message is about (its name in the dialog).
struct RefusedCase {
    std::vector<std::string> args;
    std::string message;
    std::string control;
};

// Joins the arguments with single spaces to name the case in a failure: {"CLOCK", "cmbFormat="}
// gives "CLOCK cmbFormat=".
std::string Describe(const std::vector<std::string>& args)
{
    std::string text;
    for (const std::string& arg : args)
        text += (text.empty() ? "" : " ") + arg;
    return text;
}

// Messages are compared whole, down to the full stop that some end with and others lack, so a
// changed wording in a form needs the same change here. A row fills in what earlier checks ask
// for, so that the next one answers: FLOATINGWINDOW with a URL and optOnLoad is refused for its
// width, and once txtWidth=10 is added, for its height.
const RefusedCase kRefusedCases[] = {
    {{"COLORFADE"}, "Please fill in text", "txtText"},
    {{"ADVANCEDCOLORFADE", "txtText= "}, "Please enter some text", "txtText"},
    {{"ADVANCEDCOLORFADE", "txtText=T", "cmbRedMethod="}, "Please fill in the red method", "cmbRedMethod"},
    {{"ADVANCEDCOLORFADE", "txtText=T", "cmbGreenMethod="}, "Please fill in the green method", "cmbGreenMethod"},
    {{"ADVANCEDCOLORFADE", "txtText=T", "cmbBlueMethod="}, "Please fill in the blue method", "cmbBlueMethod"},
    {{"WAVYTEXT"}, "Please insert text", "txtText"},
    {{"WAVYTEXT", "txtText=T", "cmbStyle="}, "Please select a style", "cmbStyle"},
    {{"TEXTSCROLL", "txtText= "}, "Please enter some text", "txtText"},
    {{"TEXTSCROLL", "txtText=T", "txtWidth= "}, "Please enter a character width", "txtWidth"},
    {{"TEXTSCROLL", "txtText=T", "txtWidth=40000"}, "Please enter a character width from -32768 to 32767", "txtWidth"},
    {{"STATUSTEXT", "txtText= "}, "Please enter Status Text", "txtText"},
    {{"CLOCK", "cmbFormat="}, "Please select a time format", "cmbFormat"},
    {{"CURRENTDATE", "cmbFormat="}, "Please select a date format", "cmbFormat"},
    {{"CURRENTDATE", "cmbFormat=#1", "txtSeparator="}, "Please type in a separator", "txtSeparator"},
    {{"CURRENTTIME", "cmbFormat="}, "Please select a time format", "cmbFormat"},
    {{"CURRENTTIME", "txtSeparator="}, "Please select a time separator", "txtSeparator"},
    // The check list is the one control of its check.
    {{"DOCUMENTINFO", "optPSep=1"}, "Please select one or more information items", "InfoList"},
    {{"BROWSERREDIRECT", "cmbProtocolN2="}, "Please select a protocol for Netscape 2", "cmbProtocolN2"},
    {{"BROWSERREDIRECT", "cmbProtocolI5="}, "Please select a protocol for Internet Explorer 5", "cmbProtocolI5"},
    {{"JAVASCRIPTREDIRECT", "cmbProtocol=", "txtURL=x.htm"}, "Please specify a hyperlink type", "cmbProtocol"},
    {{"JAVASCRIPTREDIRECT"}, "Please enter a URL", "txtURL"},
    {{"NAVIGATEBACKFORWARD"}, "Please insert an Back image URL", "txtImageURLBack"},
    {{"NAVIGATEBACKFORWARD", "txtImageURLBack=b.gif"}, "Please insert an Forward image URL", "txtImageURLForward"},
    {{"NAVIGATEBACKFORWARD", "optButtonBack=1"}, "Please insert a Back button caption", "txtCaptionBack"},
    {{"NAVIGATEBACKFORWARD", "chkBack=0", "optButtonForward=1"},
     "Please insert a Forward button caption",
     "txtCaptionForward"},
    {{"FLOATINGWINDOW"}, "Please specify a URL", "txtURL"},
    {{"FLOATINGWINDOW", "txtURL=p.htm", "optImage=1"}, "Please specify an image URL.", "txtImageURL"},
    {{"FLOATINGWINDOW", "txtURL=p.htm", "optButton=1"}, "Please specify a button caption.", "txtCaption"},
    {{"FLOATINGWINDOW", "txtURL=p.htm", "optOnLoad=1"}, "Please specify a width", "txtWidth"},
    {{"FLOATINGWINDOW", "txtURL=p.htm", "optOnLoad=1", "txtWidth=10"}, "Please specify a height", "txtHeight"},
    // The entries' list is no control of the form: its checks name the list itself.
    {{"JUMPLIST"}, "Please add some items to the list", kEntryList},
    {{"JUMPLIST", "--row", "A", "a.htm"}, "Please fill in the image URL", "txtImageURL"},
    {{"JUMPLIST", "--row", "A", "a.htm", "optButton=1"}, "Please fill in the button caption", "txtCaption"},
    {{"JUMPLIST", "--row", "A", "a.htm", "optOnClick=1"}, "Please fill in the List Header", "txtListHeader"},
};

} // namespace

TEST(FormRefusal, NamesTheControlTheCheckIsAbout)
{
    for (const RefusedCase& c : kRefusedCases) {
        std::string error;
        std::vector<std::string> args = c.args;
        // The option goes in right after the word, which has to stay first: {"CLOCK",
        // "cmbFormat="} becomes {"CLOCK", "--snippet-id", "7", "cmbFormat="}. Every row needs at
        // least the word, or begin() + 1 would lie past the end.
        args.insert(args.begin() + 1, {"--snippet-id", "7"});
        SnippetOptions start;
        // A fixed day, so that the result cannot depend on when the test runs.
        start.today = {2026, 12, 15};
        // Preparing must succeed for these cases too, since the refusal is expected later, from
        // generating. If an argument is rejected here, error says why.
        std::optional<PreparedSnippet> prepared = PrepareSnippet(args, error, start);
        ASSERT_TRUE(prepared) << Describe(c.args) << ": " << error;
        FixedSnippetId ids("7");
        const Outcome outcome = GeneratePrepared(*prepared, ids);
        // An ASSERT, because refusal is dereferenced next. Its failure ends the whole test, so the
        // rows after it are not tried.
        ASSERT_FALSE(outcome.ok()) << Describe(c.args);
        EXPECT_EQ(outcome.refusal->message, c.message) << Describe(c.args);
        EXPECT_EQ(outcome.refusal->control, c.control) << Describe(c.args);
        // The name is one the form knows, so the page finds the control by it.
        if (c.control != kEntryList) {
            EXPECT_NE(prepared->form->find(c.control), nullptr) << Describe(c.args);
        }
    }
}

TEST(FormRefusal, JumpListAddFormNamesTheEmptyField)
{
    // Spaces alone count as empty, and the name is checked before the URL: in the second case both
    // fields are blank, yet the refusal is about txtName.
    const struct {
        std::string name, url, message, control;
    } cases[] = {
        {"", "a.htm", "Please enter a name", "txtName"},
        {"  ", "", "Please enter a name", "txtName"},
        {"Home", " ", "Please enter a URL", "txtURL"},
    };
    for (const auto& c : cases) {
        JumpListAddForm form;
        // Setting a blank text succeeds; it is check that turns it down.
        ASSERT_EQ(SetControlFromText(form, "txtName", c.name), std::nullopt);
        ASSERT_EQ(SetControlFromText(form, "txtURL", c.url), std::nullopt);
        const std::optional<Refusal> refusal = form.check();
        ASSERT_TRUE(refusal) << c.name << "|" << c.url;
        EXPECT_EQ(refusal->message, c.message) << c.name << "|" << c.url;
        EXPECT_EQ(refusal->control, c.control) << c.name << "|" << c.url;
    }
}
