#pragma once
// Start-up, command dispatch and the editor link of the main program.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/Session.h"

namespace caprello {

// The environment setting that chooses the form for a run given no form option (the launcher
// copies pass only their word).
inline constexpr const char* kOutputVariable = "CAPRELLO_OUTPUT";

// The form a value of CAPRELLO_OUTPUT names, in any case: "classic" or empty (as unset),
// "modern" (the script inline), "modern-shared" (the page loads the shared script). Nothing
// for any other value.
std::optional<OutputForm> OutputFormNamed(std::string_view value);

// Program entry from the program's arguments and CAPRELLO_OUTPUT's value (null when unset).
// The arguments --classic, --modern and --shared-script, wherever they stand, choose the form
// (the last one counts) over the environment's; the others, joined by blanks, are the command
// line. A CAPRELLO_OUTPUT that names no form, and no option over it: a message says so and the
// run ends, nothing done.
void StartUp(Session& session, const std::vector<std::string>& arguments, const char* outputSetting);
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
// font element (a span element for the modern form), and the caller's text is changed with
// it. False after a failed insertion.
bool InsertIntoPage(Session& session, std::string& text);

// The dialogs' link to the editor and the explorer: InsertIntoPage and OpenBrowseWeb.
class ProgramHostLink final : public HostLink {
public:
    bool insertIntoPage(Session& session, std::string& text) override;
    void browseWeb(Session& session, std::int16_t target, BrowseWebReceiver& receiver) override;
};

} // namespace caprello
