#pragma once
// Start-up, command dispatch and the editor link of the main program.

#include <string>

#include "services/Session.h"

namespace caprello {

// Program entry: the command line is the program's arguments joined by blanks.
void StartUp(Session& session, const std::string& commandLine);
void OpenHostKeys(Session& session);
void DispatchCommand(Session& session);
void InsertLastModified(Session& session);

// Calls a method of the editor or the explorer through the desktop's runHostCall, so the
// author may give up on a call that takes long. Nothing when the call failed or was abandoned.
std::optional<std::string> CallHost(Session& session, AutomationObject& object, const std::string& method,
                                    const std::vector<AutomationArg>& args);

// Connects to the newest editor version that can be created.
void ConnectEditor(Session& session);
// Inserts text at the editor's caret. With the oldest editor the text is first put into a
// font element, and the caller's text is changed with it. False after a failed insertion.
bool InsertIntoPage(Session& session, std::string& text);

// The dialogs' link to the editor and the explorer: InsertIntoPage and OpenBrowseWeb.
class ProgramHostLink final : public HostLink {
public:
    bool insertIntoPage(Session& session, std::string& text) override;
    void browseWeb(Session& session, std::int16_t target, BrowseWebReceiver& receiver) override;
};

} // namespace caprello
