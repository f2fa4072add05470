// The EDIT command with fake windows: which wizard opens with which settings, and what goes
// back to the editor on OK and on Cancel.

#include <gtest/gtest.h>

#include <sstream>

#include "app/EditCommand.h"
#include "platform/ClockSnippetIds.h"
#include "readers/SnippetCommand.h"
#include "tests/support/Fakes.h"
#include "wizards/Clock/ClockForm.h"
#include "wizards/EditedSnippet.h"
#include "wizards/JumpList/JumpListForm.h"

using namespace caprello;
using namespace caprello::test;

namespace {

// Runs the EDIT command from a selection on the input stream to the text handed back. Generate()
// makes a snippet from command-line arguments, and EditSnippet() reads it out of the selection and
// opens the matching dialog on the fake desktop. The session then carries the settings and the
// surrounding text: ApplySnippetEdit() fills a form from it, EditedSelection() builds the text for
// OK and GiveBackSelection() writes the text for Cancel. Because of that shared state each test,
// and each turn of a loop, starts with a fresh FakeSession.
std::string Generate(const std::vector<std::string>& args)
{
    ClockSnippetIds ids;
    return GenerateFromArguments(args, ids).snippet;
}

} // namespace

TEST(EditCommand, OpensTheWizardOfTheSnippetWithItsSettings)
{
    FakeSession fake;
    const std::string snippet = Generate({"JUMPLIST", "--snippet-id", "77", "--old-editor", "--row", "A", "a.htm",
                                          "--row", "B", "b.htm", "optButton=1", "txtCaption=Go"});
    std::istringstream in("<p>x " + snippet + " y</p>\n");
    std::ostringstream out;
    EditSnippet(fake.session, in, out);
    EXPECT_EQ(fake.desktop.dialogs, std::vector<std::string>{"JUMPLIST"});
    EXPECT_EQ(out.str(), "") << "nothing goes back until OK or Cancel";
    EXPECT_EQ(fake.end.ends, 0);

    // The dialog's form takes the rows and choices; ids and the editor version are the session's.
    JumpListForm form;
    ApplySnippetEdit(fake.session, form);
    EXPECT_EQ(form.entries(), (std::vector<JumpListEntry>{{"A", "a.htm"}, {"B", "b.htm"}}));
    EXPECT_TRUE(form.optButton.checked);
    EXPECT_EQ(form.txtCaption.text, "Go");
    JumpListForm later; // a dialog opened afterwards keeps its own settings
    // The first ApplySnippetEdit() used the settings up, so a second form gets no rows.
    ApplySnippetEdit(fake.session, later);
    EXPECT_TRUE(later.entries().empty());

    // OK: the new snippet in place of the old one; Cancel: the selection as it came.
    EXPECT_EQ(EditedSelection(fake.session, "NEW"), "<p>x NEW y</p>\n");
    std::ostringstream back;
    GiveBackSelection(fake.session, back);
    EXPECT_EQ(back.str(), "<p>x " + snippet + " y</p>\n");
}

TEST(EditCommand, OkKeepsEveryByteAroundTheSnippetAndItsLineBreaks)
{
    const std::string snippet = Generate({"CLOCK", "--snippet-id", "5"});
    // Generated snippets break their lines with a lone CR. This stores one as an editor would:
    // with CR LF, "a\rb" becomes "a\r\nb".
    auto styled = [](const std::string& text, const std::string& lineBreak) {
        std::string out;
        for (char c : text)
            out += c == '\r' ? lineBreak : std::string(1, c);
        return out;
    };
    // The surroundings mix CR LF with LF CR, so changing their breaks, or taking the snippet's
    // break from them, would show up in the comparison.
    const std::string around[] = {"<p>one\r\ntwo\r\n", "\r\n<p>three</p>\n\rend\r\n"};
    for (const std::string lineBreak : {"\r\n", "\n", "\r"}) {
        FakeSession fake;
        std::istringstream in(around[0] + styled(snippet, lineBreak) + around[1]);
        std::ostringstream out;
        EditSnippet(fake.session, in, out);
        ASSERT_EQ(fake.desktop.dialogs, std::vector<std::string>{"CLOCK"});
        // Another id and format make the new text differ from the old one. It is passed in with CR
        // and must come back in the old snippet's breaks.
        const std::string edited = Generate({"CLOCK", "--snippet-id", "6", "cmbFormat=#1"});
        EXPECT_EQ(EditedSelection(fake.session, edited), around[0] + styled(edited, lineBreak) + around[1])
            << "line break "
            << (lineBreak == "\n"   ? "LF"
                : lineBreak == "\r" ? "CR"
                                    : "CR LF");
    }
}

// OK writes the edited snippet in the form it had, whatever form the session wrote before.
TEST(EditCommand, OkKeepsTheFormOfTheSnippet)
{
    // clang-format off
    const struct { std::vector<std::string> form; OutputForm before; } cases[] = {
        {{"--modern"}, OutputForm::Classic},
        {{"--shared-script"}, OutputForm::Modern},
        {{"--old-editor", "--modern"}, OutputForm::ModernShared},
        {{}, OutputForm::Modern},
    };
    // clang-format on
    for (const auto& c : cases) {
        std::vector<std::string> args = {"CLOCK", "--snippet-id", "5"};
        args.insert(args.end(), c.form.begin(), c.form.end());
        args.push_back("cmbFormat=#1");
        SCOPED_TRACE(ShellCommandLine(args));
        FakeSession fake;
        fake.session.state.output = c.before;
        std::istringstream in("<p>" + Generate(args) + "</p>");
        std::ostringstream out;
        EditSnippet(fake.session, in, out);
        ASSERT_EQ(fake.desktop.dialogs, std::vector<std::string>{"CLOCK"});
        ClockForm form;
        ApplySnippetEdit(fake.session, form);
        const Outcome ok = form.generate(fake.session.snippetEnv());
        ASSERT_TRUE(ok.ok());
        // The session's id and editor, the snippet's form and settings.
        std::vector<std::string> expected = {"CLOCK", "--snippet-id", "1234567"};
        for (const std::string& option : c.form)
            if (option != "--old-editor")
                expected.push_back(option);
        expected.push_back("cmbFormat=#1");
        EXPECT_EQ(EditedSelection(fake.session, ok.snippet), "<p>" + Generate(expected) + "</p>");
    }
}

// A selection that holds no snippet, or one without settings, comes back as it was, with a
// message that says why.
TEST(EditCommand, ASelectionWithNothingToEditComesBackWithAMessage)
{
    const std::string none = "message: The selection holds no snippet that Caprello can read.";
    const std::string noSettings =
        "message: The selection holds a Last Modified snippet, which has no settings to edit.";
    const std::string lastModified = Generate({"LASTMODIFIED"});
    struct Case {
        std::string text, message;
    };
    const Case cases[] = {
        {std::string(), none},
        {"plain <b>text</b>\r\n", none},
        {Generate({"CLOCK", "--snippet-id", "5"}).substr(0, 200), none},
        {lastModified, noSettings},
        {"<p>" + lastModified + "</p>\r\n" + Generate({"CLOCK"}), noSettings},
    };
    for (const Case& c : cases) {
        FakeSession fake;
        std::istringstream in(c.text);
        std::ostringstream out;
        EditSnippet(fake.session, in, out);
        EXPECT_EQ(out.str(), c.text);
        EXPECT_EQ(fake.events, (std::vector<std::string>{c.message, "end"}));
        EXPECT_TRUE(fake.desktop.dialogs.empty());
    }
}

TEST(EditCommand, WithoutAnEditTheInsertedTextIsTheSnippet)
{
    FakeSession fake;
    EXPECT_EQ(EditedSelection(fake.session, "S"), "S");
    std::ostringstream back;
    GiveBackSelection(fake.session, back);
    EXPECT_EQ(back.str(), "");
}
