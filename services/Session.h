#pragma once
// One run of the main program: what the platform hands in and the module state.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Automation.h"
#include "platform/Messages.h"
#include "platform/Registry.h"
#include "platform/Shell.h"
#include "services/Snippet.h"

namespace caprello {

// The title of every message box that names no title of its own.
inline const std::string kApplicationTitle = "Caprello Lite";

// EDIT: the selection read from standard input and the snippet in it being edited.
struct SnippetEdit {
    std::string input;                 // the selection as received
    std::size_t begin = 0, end = 0;    // the snippet within it
    std::vector<std::string> settings; // its settings as caprello-snippet arguments, not yet applied
};

// The module state of the main program: one instance per run.
struct ModuleState {
    std::string g_commandWord;                    // the argument exactly as received
    std::unique_ptr<AutomationObject> g_editor;   // the editor's automation object
    bool g_oldEditor = false;                     // g_editor is the oldest editor version
    std::unique_ptr<AutomationObject> g_explorer; // the web explorer's automation object
    std::vector<std::string> g_pageTitles;        // page list: titles shown in Browse Web
    std::vector<std::string> g_pageUrls;          // page list: URLs written into fields
    std::int16_t g_browseTarget = 0;              // which URL field Browse Web fills
    std::string g_lastPath;                       // last file written or about to be created
    std::optional<RegistryKey> g_menuKey;         // "Init Menus", held until the end
    std::optional<RegistryKey> g_commandKey;      // "Init Commands", held until the end
    std::optional<SnippetEdit> g_edit;            // EDIT: the snippet being edited
    OutputForm output = OutputForm::Classic;      // the form the wizards write
};

// The windows of the program, as far as the toolkit-free parts need them.
struct Session;

// The dialog whose URL field a page chosen in Browse Web goes into.
class BrowseWebReceiver {
public:
    virtual ~BrowseWebReceiver() = default;
    // Writes the URL into the target's box and sets its list to "(none)". False for a
    // target this receiver does not hold.
    virtual bool receiveBrowsedPage(std::int16_t target, const std::string& url) = 0;
};

class Desktop : public MessageBoxes {
public:
    // Shows the preview warning modally; true when "Never Show This Again" was ticked.
    virtual bool showPreviewWarning(const std::string& text) = 0;
    // Loads, unshown, the window that owns help pages opened by a command.
    virtual void loadHelpOwner(Session& session) = 0;
    // Shows the dialog of a command word modelessly, in the normal window state.
    virtual void showDialog(Session& session, std::string_view word) = 0;
    // Shows the Browse Web dialog modelessly over the page list; a chosen page goes to
    // the receiver. The dialog is loaded (and fills its list) at its first showing only.
    virtual void showBrowseWeb(Session& session, BrowseWebReceiver& receiver) = 0;
    // Runs a call into the page editor or the explorer, which may take long. The windows
    // keep painting meanwhile; after about a second a small window says "Waiting for the
    // page editor..." with a Cancel button. The call is handed a hook to ask now and then:
    // false once the author has pressed Cancel.
    virtual void runHostCall(const std::function<void(const KeepWaiting&)>& call) = 0;
};

// What a wizard's dialog asks of the page editor and the web explorer. The program hands in
// its editor link; the dialogs call nothing above them.
class HostLink {
public:
    virtual ~HostLink() = default;
    // Inserts text at the editor's caret; with the oldest editor the text is first put into a
    // font element, and the caller's text is changed with it. False after a failed or
    // abandoned insertion.
    virtual bool insertIntoPage(Session& session, std::string& text) = 0;
    // A Browse Web button: the open web's page list in the Browse Web dialog, whose chosen
    // page goes to the receiver's target field. Nothing is shown when no web is open.
    virtual void browseWeb(Session& session, std::int16_t target, BrowseWebReceiver& receiver) = 0;
};

struct Session {
    AutomationServer& automation;
    Registry& registry;
    Shell& shell;
    Desktop& desktop;
    HostLink& hostLink;
    ProgramEnd& programEnd;
    SnippetIdSource& snippetIds;
    std::string programFolder; // the folder of the main program's executable
    ModuleState state;

    SnippetEnv snippetEnv() { return {state.g_oldEditor, snippetIds, state.output}; }
};

// The folder holding the running executable.
std::string RunningProgramFolder();

} // namespace caprello
