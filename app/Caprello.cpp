/*
 * Carries out the one command the program was started for. The outer StartUp sorts the arguments
 * into a snippet form and a command line; the inner one stores the command line, opens the
 * registry keys, connects to an editor and dispatches the command. These steps pass their results
 * through session.state, so the form and the editor must be settled before DispatchCommand, which
 * may insert a snippet at once. Commands that show a dialog return with it still open, and its
 * handlers come back here through ProgramHostLink to insert text or browse the web.
 */
#include "app/Caprello.h"

#include <iostream>

#include "app/EditCommand.h"
#include "app/PageList.h"
#include "services/Preview.h"
#include "services/Text.h"
#include "wizards/Catalog.h"

namespace caprello {

namespace {

struct EditorVersion {
    const char* progId;
    bool old;
};

// ConnectEditor tries these from the top and keeps the first that can be created, so the order is
// the order of preference. The flag travels with the entry into g_oldEditor, which makes
// InsertIntoPage wrap the text.
constexpr EditorVersion kEditorVersions[] = {
    {"FrontPage.Editor.4.0", false},
    {"FrontPage.Editor.3.0", false},
    {"FrontPage.Editor.2.0", true},
};

// The reply of vtiInsertHTML as a 32-bit integer: blanks around it are ignored, anything
// that is not a decimal integer counts as 0.
std::int32_t InsertionResult(const std::string& reply)
{
    const char* blanks = " \t\r\n";
    std::size_t first = reply.find_first_not_of(blanks);
    // A reply of blanks alone must leave here: substr throws when its start is past the end.
    // Otherwise " 12\r\n" gives first 1 and last 2, so the two characters "12" are read.
    if (first == std::string::npos)
        return 0;
    std::size_t last = reply.find_last_not_of(blanks);
    return WholeNumber(std::string_view(reply).substr(first, last + 1 - first)).value_or(0);
}

} // namespace

std::optional<OutputForm> OutputFormNamed(std::string_view value)
{
    const std::string name = UpperCase(value);
    if (name.empty() || name == "CLASSIC")
        return OutputForm::Classic;
    if (name == "MODERN")
        return OutputForm::Modern;
    if (name == "MODERN-SHARED")
        return OutputForm::ModernShared;
    // Kept apart from Classic so that StartUp can tell a misspelt setting from an unset one.
    return std::nullopt;
}

void StartUp(Session& session, const std::vector<std::string>& arguments, const char* outputSetting)
{
    // Stays empty until an option is met, which is how the code below knows whether the
    // environment has a say.
    std::optional<OutputForm> chosen;
    std::string commandLine;
    // Options match only in this exact spelling. Anything else joins the command line: "--Modern
    // ABOUT" stays whole, and DispatchCommand then reports it as a problem.
    for (const std::string& argument : arguments) {
        if (argument == "--classic")
            chosen = OutputForm::Classic;
        else if (argument == "--modern")
            chosen = OutputForm::Modern;
        else if (argument == "--shared-script")
            chosen = OutputForm::ModernShared;
        else
            commandLine += (commandLine.empty() ? "" : " ") + argument;
    }
    // Without a command the setting is not even read, so a wrong value brings no message when
    // there is nothing to perform.
    if (!chosen && !commandLine.empty()) {
        const std::string setting = outputSetting ? outputSetting : "";
        chosen = OutputFormNamed(setting);
        if (!chosen) {
            session.desktop.show(std::string(kOutputVariable) + " is \"" + setting +
                                     "\", which names no form of the snippets. Set it to classic, modern "
                                     "(the script inline) or modern-shared (the page loads caprello-effects.js), "
                                     "or leave it unset for the classic form.",
                                 "Caprello");
            session.programEnd.end();
            return;
        }
    }
    // Set before the command runs, because LastModified writes its snippet during dispatch. The
    // fallback applies only to an empty command line; in the other cases a form has been chosen by
    // now.
    session.state.output = chosen.value_or(OutputForm::Classic);
    StartUp(session, commandLine);
}

void StartUp(Session& session, const std::string& commandLine)
{
    session.state.g_commandWord = commandLine;
    if (commandLine.empty()) {
        session.programEnd.end();
        return;
    }
    // A failure in either of the next two steps is told to the user but does not stop the run; the
    // command is dispatched all the same.
    OpenHostKeys(session);
    ConnectEditor(session);
    DispatchCommand(session);
}

void OpenHostKeys(Session& session)
{
    ModuleState& state = session.state;
    state.g_menuKey = session.registry.openCurrentUserKey("Software\\Microsoft\\FrontPage\\Editor\\Init Menus");
    if (!state.g_menuKey)
        session.desktop.show("Trouble setting the FrontPage Editor menu registry key", kApplicationTitle);
    state.g_commandKey = session.registry.openCurrentUserKey("Software\\Microsoft\\FrontPage\\Editor\\Init Commands");
    if (!state.g_commandKey)
        session.desktop.show("Trouble setting the FrontPage Editor command registry key", kApplicationTitle);
}

void ConnectEditor(Session& session)
{
    for (const EditorVersion& version : kEditorVersions) {
        if (auto editor = session.automation.create(version.progId)) {
            session.state.g_editor = std::move(editor);
            session.state.g_oldEditor = version.old;
            return;
        }
    }
    // Reached only when none of the versions could be created. A later InsertIntoPage that finds
    // no editor reports its own failure.
    session.desktop.show("Cannot create FrontPage OLE automation object", "Caprello");
}

std::optional<std::string> CallHost(Session& session, AutomationObject& object, const std::string& method,
                                    const std::vector<AutomationArg>& args)
{
    std::optional<std::string> reply;
    // The lambda fills a local by reference, so runHostCall has to finish the call before it
    // returns. The keepWaiting it hands on is how a long call learns that the user has pressed
    // Cancel.
    session.desktop.runHostCall(
        [&](const KeepWaiting& keepWaiting) { reply = object.call(method, args, keepWaiting); });
    return reply;
}

bool InsertIntoPage(Session& session, std::string& text)
{
    // The oldest editor takes a snippet inside an element; the modern form, valid HTML5, has no
    // font element.
    if (session.state.g_oldEditor)
        text = session.state.output == OutputForm::Classic ? "<font>" + text + "</font>" : "<span>" + text + "</span>";
    // Stays empty both when there is no editor and when the call fails, so one test covers the
    // two.
    std::optional<std::string> reply;
    if (session.state.g_editor)
        reply = CallHost(session, *session.state.g_editor, "vtiInsertHTML", {text});
    // An answer can also mean failure: "0", an empty reply and "done" all read as 0, while "1"
    // counts as inserted.
    if (!reply || InsertionResult(*reply) == 0) {
        // The server's reason, naming the editor it tried, as a second paragraph.
        std::string message = "Trouble writing to the FrontPage Editor";
        // The reason belongs to a call that gave no reply. An editor that answered 0 did reply, so
        // only the general message is shown.
        if (!reply && session.state.g_editor) {
            if (const std::string reason = session.state.g_editor->failureReason(); !reason.empty())
                message += "\n\n" + reason;
        }
        session.desktop.show(message, kApplicationTitle);
        return false;
    }
    return true;
}

void InsertLastModified(Session& session)
{
    // Through its form model, which writes the form the run was asked for.
    LastModifiedForm form;
    Outcome outcome = form.generate(session.snippetEnv());
    // The result of the insertion is not needed here, since InsertIntoPage has already shown its
    // own message on failure.
    if (outcome.ok())
        InsertIntoPage(session, outcome.snippet);
    else
        session.desktop.show(outcome.refusal->message, outcome.refusal->title);
    session.programEnd.end();
}

void DispatchCommand(Session& session)
{
    const std::string& word = session.state.g_commandWord;
    // Only the comparisons use the upper-case copy; the error message at the end quotes the word
    // as it was typed. The whole command line is compared, so "ABOUT now" matches nothing.
    const std::string upper = UpperCase(word);
    if (upper == "LASTMODIFIED") {
        InsertLastModified(session);
    } else if (const CommandForm* form = FindCommandForm(upper); form && form->hasDialog) {
        session.desktop.showDialog(session, form->word);
    } else if (upper == "EDIT") {
        EditSnippet(session, std::cin, std::cout);
    } else if (upper == "ABOUT") {
        session.desktop.showDialog(session, "ABOUT");
    } else if (upper == "HELP" || upper == "PRODUCTINFO") {
        // The owner window is created before the page is opened, and QtDesktop never shows it.
        session.desktop.loadHelpOwner(session);
        ShowHelpPage(session, upper == "HELP" ? "index" : "ProductInfo", true);
    } else {
        session.desktop.show("Problems executing with the following command line " + word, "Caprello");
        session.programEnd.end();
    }
}

bool ProgramHostLink::insertIntoPage(Session& session, std::string& text)
{
    return InsertIntoPage(session, text);
}

void ProgramHostLink::browseWeb(Session& session, std::int16_t target, BrowseWebReceiver& receiver)
{
    OpenBrowseWeb(session, target, receiver);
}

} // namespace caprello
