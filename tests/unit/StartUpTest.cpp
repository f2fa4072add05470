/*
 * Runs start-up and its steps against a fake session, then compares what the session recorded. A
 * run settles the output form from the options or the setting, opens two registry keys, connects
 * to the newest editor it can create and dispatches the command word. The keys, the editor, the
 * old-editor flag and the output form stay in the session state, so later steps depend on what
 * earlier ones left there. The events list holds messages, dialogs, help and the end in one
 * sequence, which lets a test check order as well as content.
 */
#include <gtest/gtest.h>

#include "app/Caprello.h"
#include "generators/LastModified.h"
#include "tests/support/Fakes.h"
#include "wizards/Catalog.h"

using namespace caprello;
using namespace caprello::test;

namespace {

const std::string kMenuKey = "Software\\Microsoft\\FrontPage\\Editor\\Init Menus";
const std::string kCommandKey = "Software\\Microsoft\\FrontPage\\Editor\\Init Commands";

// Expects exactly one call on the editor and returns its first argument, the inserted HTML. EXPECT
// does not stop the test, so the empty case has to return before calls[0] is read. An argument
// that is missing or not a string throws, which also fails the test.
std::string InsertedText(FakeAutomation::Object& editor)
{
    EXPECT_EQ(editor.calls.size(), 1u);
    if (editor.calls.empty())
        return {};
    EXPECT_EQ(editor.calls[0].method, "vtiInsertHTML");
    return std::get<std::string>(editor.calls[0].args.at(0));
}

} // namespace

TEST(StartUp, LastModifiedInAnyCaseIsInsertedAndEnds)
{
    for (const char* word : {"LASTMODIFIED", "lastmodified", "LastModified"}) {
        // A new session for each word keeps the events of one run out of the next comparison.
        FakeSession f;
        auto& editor = f.automation.add("FrontPage.Editor.4.0");
        StartUp(f.session, word);
        EXPECT_EQ(InsertedText(editor), GenerateLastModified(false)) << word;
        EXPECT_EQ(f.events, std::vector<std::string>{"end"}) << word;
    }
}

// The editor could be created here, so the empty attempts list shows that start-up ended before
// trying, not that no editor was found.
TEST(StartUp, EmptyArgumentEndsWithoutTouchingAnything)
{
    FakeSession f;
    f.automation.add("FrontPage.Editor.4.0");
    StartUp(f.session, "");
    EXPECT_TRUE(f.registry.opened.empty());
    EXPECT_TRUE(f.automation.attempts.empty());
    EXPECT_EQ(f.events, std::vector<std::string>{"end"});
}

// Apart from case, the word must match whole: a trailing "2", a leading space or a wizard's title
// instead of its word is unknown. Neither a refused key nor a missing editor stops the run, so the
// dispatch message still comes, after theirs.
TEST(StartUp, UnknownWordIsReportedAsTypedAfterKeysAndEditor)
{
    for (const char* word : {"Foo", "LASTMODIFIED2", " LASTMODIFIED", "Text Scroll"}) {
        FakeSession f;
        f.registry.refused = {kMenuKey};
        StartUp(f.session, word);
        // The refused menu key is in the list too, since the fake records the attempt, and the
        // command key is still tried after it.
        EXPECT_EQ(f.registry.opened, (std::vector<std::string>{kMenuKey, kCommandKey}));
        EXPECT_EQ(f.automation.attempts.size(), 3u);
        // The word is appended unchanged, so " LASTMODIFIED" leaves two spaces in a row in its
        // message.
        EXPECT_EQ(f.events,
                  (std::vector<std::string>{
                      "message: Trouble setting the FrontPage Editor menu registry key",
                      "message: Cannot create FrontPage OLE automation object",
                      std::string("message: Problems executing with the following command line ") + word, "end"}));
        EXPECT_EQ(f.desktop.messages.back().title, "Caprello");
    }
}

TEST(OpenHostKeys, EachRefusedKeyHasItsMessageUnderTheApplicationTitle)
{
    FakeSession f;
    // With both keys refused, two messages show that the first refusal does not cut the second
    // attempt short.
    f.registry.refused = {kMenuKey, kCommandKey};
    OpenHostKeys(f.session);
    EXPECT_EQ(f.desktop.messages,
              (std::vector<Message>{{"Trouble setting the FrontPage Editor menu registry key", "Caprello Lite"},
                                    {"Trouble setting the FrontPage Editor command registry key", "Caprello Lite"}}));
    EXPECT_FALSE(f.session.state.g_menuKey);
    EXPECT_FALSE(f.session.state.g_commandKey);

    // The opposite case needs its own session, because messages and keys from the first would
    // still be there.
    FakeSession g;
    OpenHostKeys(g.session);
    EXPECT_TRUE(g.desktop.messages.empty());
    EXPECT_TRUE(g.session.state.g_menuKey);
    EXPECT_TRUE(g.session.state.g_commandKey);
}

// One set of creatable editors and the outcome: installed lists the ProgIDs the fake can create,
// used is the one that must receive the text, and old is the expected old-editor flag, true just
// for 2.0.
struct EditorCase {
    std::vector<std::string> installed;
    std::string used;
    bool old;
};

TEST(ConnectEditor, TakesTheNewestVersionThatCanBeCreated)
{
    const EditorCase cases[] = {
        {{"FrontPage.Editor.4.0", "FrontPage.Editor.3.0", "FrontPage.Editor.2.0"}, "FrontPage.Editor.4.0", false},
        {{"FrontPage.Editor.3.0"}, "FrontPage.Editor.3.0", false},
        {{"FrontPage.Editor.2.0"}, "FrontPage.Editor.2.0", true},
    };
    for (const EditorCase& c : cases) {
        FakeSession f;
        for (const std::string& progId : c.installed)
            f.automation.add(progId);
        // The whole start-up is run rather than ConnectEditor alone, so the flag is also checked
        // by its effect on the inserted text.
        StartUp(f.session, "LastModified");
        EXPECT_TRUE(f.desktop.messages.empty()) << c.used;
        EXPECT_EQ(f.session.state.g_oldEditor, c.old) << c.used;
        // The old-editor flag acts twice: the generator gets it, and the result is then wrapped in
        // a font element. With 3.0 or 4.0 the generated text goes in as it is.
        std::string expected = GenerateLastModified(c.old);
        if (c.old)
            expected = "<font>" + expected + "</font>";
        EXPECT_EQ(InsertedText(f.automation[c.used]), expected) << c.used;
    }
}

TEST(ConnectEditor, NoneReportsOnceAndDispatchStillRuns)
{
    FakeSession f;
    StartUp(f.session, "HELP");
    // The versions are tried from newest to oldest, and one message covers all three failures.
    EXPECT_EQ(f.automation.attempts,
              (std::vector<std::string>{"FrontPage.Editor.4.0", "FrontPage.Editor.3.0", "FrontPage.Editor.2.0"}));
    EXPECT_EQ(f.events, (std::vector<std::string>{"message: Cannot create FrontPage OLE automation object",
                                                  "help owner", "end"}));
    EXPECT_EQ(f.desktop.messages[0].title, "Caprello");
    EXPECT_EQ(f.shell.opened, std::vector<std::string>{"file:///opt/caprello/help/index.htm"});
    EXPECT_FALSE(f.session.state.g_editor);
    // Trying 2.0 last is not enough to set the flag; it stays false when that version cannot be
    // created.
    EXPECT_FALSE(f.session.state.g_oldEditor);
}

// InsertIntoPage wraps the caller's own string in place, so after the call it equals what the
// editor received. The carriage returns inside are kept.
TEST(InsertIntoPage, OldEditorGetsAFontElementAndTheCallerSeesIt)
{
    FakeSession f;
    auto& editor = f.automation.add("FrontPage.Editor.2.0");
    // Connecting has to come first: it stores the editor and the old-editor flag that the
    // insertion relies on.
    ConnectEditor(f.session);
    std::string text = "a\rb\r";
    EXPECT_TRUE(InsertIntoPage(f.session, text));
    EXPECT_EQ(text, "<font>a\rb\r</font>");
    EXPECT_EQ(InsertedText(editor), "<font>a\rb\r</font>");
}

TEST(InsertIntoPage, OldEditorGetsTheModernFormInASpanElement)
{
    for (OutputForm output : {OutputForm::Modern, OutputForm::ModernShared}) {
        FakeSession f;
        auto& editor = f.automation.add("FrontPage.Editor.2.0");
        ConnectEditor(f.session);
        // ConnectEditor leaves the form alone, so the test sets it here. Being set after the
        // connection it still counts, because the wrapper element is chosen at insertion: span for
        // both modern forms, font for the classic one.
        f.session.state.output = output;
        std::string text = "<span data-caprello=\"clock\"></span>";
        EXPECT_TRUE(InsertIntoPage(f.session, text));
        EXPECT_EQ(InsertedText(editor), "<span><span data-caprello=\"clock\"></span></span>");
    }
}

TEST(InsertIntoPage, FailedInsertionsShowOneMessage)
{
    // The reply is what the fake editor answers: text to be read as a number, or nullopt for a
    // call that fails. When editor is false no object is added and the reply is not used.
    struct Case {
        const char* what;
        bool editor;
        std::optional<std::string> reply;
    };
    // clang-format off
    const Case cases[] = {
        {"reply 0", true, "0"},
        {"reply not a number", true, "yes"},
        {"empty reply", true, ""},
        {"failed call", true, std::nullopt},
        {"no editor object", false, "1"},
    };
    // clang-format on
    for (const Case& c : cases) {
        FakeSession f;
        if (c.editor)
            f.automation.add("FrontPage.Editor.4.0").reply = c.reply;
        ConnectEditor(f.session);
        // Without an editor, ConnectEditor has already shown its own message. Clearing it leaves
        // just what the insertion reports, so the same single message can be expected in all
        // cases.
        f.desktop.messages.clear();
        std::string text = "x";
        EXPECT_FALSE(InsertIntoPage(f.session, text)) << c.what;
        EXPECT_EQ(f.desktop.messages,
                  (std::vector<Message>{{"Trouble writing to the FrontPage Editor", "Caprello Lite"}}))
            << c.what;
    }
}

// Success means a number other than 0, so -5 passes as well as 1, and white space around the
// number, as in " 1\n", is accepted.
TEST(InsertIntoPage, AnyNonZeroReplyIsSuccess)
{
    for (const char* reply : {"1", " 1\n", "-5", "42"}) {
        FakeSession f;
        f.automation.add("FrontPage.Editor.4.0").reply = reply;
        ConnectEditor(f.session);
        std::string text = "x";
        EXPECT_TRUE(InsertIntoPage(f.session, text)) << reply;
        EXPECT_TRUE(f.desktop.messages.empty()) << reply;
    }
}

// The failure is reported but does not keep the program open: the end follows the message just as
// it follows a successful insertion.
TEST(InsertLastModified, EndsAfterAFailedInsertionToo)
{
    FakeSession f;
    f.automation.add("FrontPage.Editor.4.0").reply = "0";
    StartUp(f.session, "lastModified");
    EXPECT_EQ(f.events, (std::vector<std::string>{"message: Trouble writing to the FrontPage Editor", "end"}));
}

TEST(DispatchCommand, EachWizardWordShowsItsDialogAndTheProgramRunsOn)
{
    for (const CommandForm& form : CommandForms()) {
        if (!form.hasDialog)
            continue;
        // Every second letter is lowered, so CLOCK is typed as ClOcK, while the event must still
        // name the dialog by the catalog's word. The cast to unsigned char is needed because
        // tolower is undefined for negative char values.
        std::string mixed(form.word);
        for (std::size_t i = 1; i < mixed.size(); i += 2)
            mixed[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(mixed[i])));
        FakeSession f;
        f.automation.add("FrontPage.Editor.4.0");
        StartUp(f.session, mixed);
        // The missing "end" is the point: with a dialog open the run must not finish.
        EXPECT_EQ(f.events, std::vector<std::string>{"dialog: " + std::string(form.word)}) << mixed;
    }
}

TEST(DispatchCommand, AboutShowsTheAboutBoxAfterAMissingEditor)
{
    FakeSession f;
    StartUp(f.session, "about");
    EXPECT_EQ(f.events,
              (std::vector<std::string>{"message: Cannot create FrontPage OLE automation object", "dialog: ABOUT"}));
}

TEST(DispatchCommand, HelpAndProductInfoOpenTheirPageAndEnd)
{
    const std::pair<const char*, const char*> cases[] = {
        {"help", "file:///opt/caprello/help/index.htm"},
        {"ProductInfo", "file:///opt/caprello/help/ProductInfo.htm"},
    };
    for (const auto& [word, url] : cases) {
        FakeSession f;
        f.automation.add("FrontPage.Editor.4.0");
        StartUp(f.session, word);
        EXPECT_EQ(f.shell.opened, std::vector<std::string>{url});
        // The help owner comes before the end, and neither a dialog nor a message appears in
        // between.
        EXPECT_EQ(f.events, (std::vector<std::string>{"help owner", "end"}));
    }
}

// An unset or empty setting gives the classic form, and the setting's case does not matter. An
// option beats the setting, before or after the word, and --modern followed by --classic gives
// Classic.
TEST(StartUp, TheFormComesFromTheOptionsWhereverTheyStandThenFromTheEnvironment)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* setting; // CAPRELLO_OUTPUT; null: unset
        OutputForm form;
    };
    using enum OutputForm;
    // clang-format off
    const Case cases[] = {
        {{"Clock"}, nullptr, Classic},
        {{"Clock"}, "", Classic},
        {{"Clock"}, "classic", Classic},
        {{"Clock"}, "modern", Modern},
        {{"Clock"}, "MODERN", Modern},
        {{"Clock"}, "Modern-Shared", ModernShared},
        {{"--modern", "Clock"}, nullptr, Modern},
        {{"Clock", "--modern"}, nullptr, Modern},
        {{"--shared-script", "Clock"}, "classic", ModernShared},
        {{"--classic", "Clock"}, "modern", Classic},
        {{"--modern", "--classic", "Clock"}, nullptr, Classic},
        // An option over a setting that names no form: the setting is never looked at.
        {{"--modern", "Clock"}, "sideways", Modern},
    };
    // clang-format on
    for (const Case& c : cases) {
        FakeSession f;
        f.automation.add("FrontPage.Editor.4.0");
        StartUp(f.session, c.arguments, c.setting);
        // A null setting needs a replacement text here, since adding a null pointer to a string is
        // undefined.
        const std::string what = c.arguments[0] + " " + (c.setting ? c.setting : "(unset)");
        EXPECT_EQ(f.session.state.output, c.form) << what;
        // Generators take the form from snippetEnv, so it has to agree with the session state.
        EXPECT_EQ(f.session.snippetEnv().output, c.form) << what;
        EXPECT_EQ(f.events, std::vector<std::string>{"dialog: CLOCK"}) << what;
    }
}

TEST(StartUp, ASettingThatNamesNoFormIsSaidAndNothingIsDone)
{
    // Near misses are refused too: "modern " is not trimmed and "shared" is not taken for
    // modern-shared.
    for (const char* setting : {"sideways", "modern ", "shared", "1"}) {
        FakeSession f;
        auto& editor = f.automation.add("FrontPage.Editor.4.0");
        StartUp(f.session, {"LastModified"}, setting);
        EXPECT_EQ(f.events, (std::vector<std::string>{
                                "message: CAPRELLO_OUTPUT is \"" + std::string(setting) +
                                    "\", which names no form of the snippets. Set it to classic, modern (the script "
                                    "inline) or modern-shared (the page loads caprello-effects.js), or leave it unset "
                                    "for the classic form.",
                                "end"}))
            << setting;
        EXPECT_EQ(f.desktop.messages.at(0).title, "Caprello");
        // The refusal comes before the keys and the editor, so nothing has been opened when the
        // run ends.
        EXPECT_TRUE(f.registry.opened.empty()) << setting;
        EXPECT_TRUE(f.automation.attempts.empty()) << setting;
        EXPECT_TRUE(editor.calls.empty()) << setting;
    }
    // Without a command there is nothing to refuse.
    FakeSession f;
    StartUp(f.session, {}, "sideways");
    EXPECT_EQ(f.events, std::vector<std::string>{"end"});
}

TEST(StartUp, TheOtherArgumentsMakeTheCommandLineAsBefore)
{
    FakeSession f;
    // The option is taken out from between the words and the rest is joined with one space, giving
    // "Text Scroll".
    StartUp(f.session, {"Text", "--modern", "Scroll"}, nullptr);
    EXPECT_EQ(f.session.state.g_commandWord, "Text Scroll");
    // The second event from the end is the one just before "end"; the missing editor has put its
    // own message earlier in the list.
    EXPECT_EQ(f.events.at(f.events.size() - 2),
              "message: Problems executing with the following command line Text Scroll");
}

TEST(InsertLastModified, WritesTheFormOfTheRunThroughItsFormModel)
{
    for (const OutputForm form : {OutputForm::Classic, OutputForm::Modern, OutputForm::ModernShared}) {
        FakeSession f;
        auto& editor = f.automation.add("FrontPage.Editor.4.0");
        StartUp(f.session,
                {"LastModified", form == OutputForm::Modern         ? "--modern"
                                 : form == OutputForm::ModernShared ? "--shared-script"
                                                                    : "--classic"},
                nullptr);
        FixedSnippetId ids("1234567");
        LastModifiedForm expected;
        // The expected text comes from a separate form model given the same output form. A scoped
        // enum cannot be streamed, hence the cast to int for the failure text.
        EXPECT_EQ(InsertedText(editor), expected.generate({false, ids, form}).snippet) << static_cast<int>(form);
        EXPECT_EQ(f.events, std::vector<std::string>{"end"});
    }
}
