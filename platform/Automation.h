#pragma once
// Late-bound automation objects of the host editor, created by ProgID.

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace caprello {

// One argument of a late-bound call: a 16/32-bit integer or a string.
using AutomationArg = std::variant<int, std::string>;

class AutomationObject {
public:
    virtual ~AutomationObject() = default;
    // Calls a method by name. Returns the reply, or nothing when the call failed.
    virtual std::optional<std::string> call(const std::string& method,
                                            const std::vector<AutomationArg>& args) = 0;
};

class AutomationServer {
public:
    virtual ~AutomationServer() = default;
    // The object registered under progId, or null when there is none or it cannot start.
    virtual std::unique_ptr<AutomationObject> create(const std::string& progId) = 0;
};

struct PosixAutomationOptions {
    // Folders holding one executable per ProgID (CAPRELLO_AUTOMATION_PATH split at ':').
    // Unset: the built-in objects serve instead.
    std::optional<std::vector<std::string>> searchPath;
    // Where the built-in standard-output editor writes.
    int editorOutputFd = 1;
    // The folder the built-in explorer reports as the open web.
    std::string webFolder = ".";
};

// Reads CAPRELLO_AUTOMATION_PATH; the web folder is the current working folder.
PosixAutomationOptions AutomationOptionsFromEnvironment();

std::unique_ptr<AutomationServer> MakePosixAutomationServer(PosixAutomationOptions options);

// The built-in explorer's page list for a folder: pairs of title and URL lines.
std::string PageListOfFolder(const std::string& folder);

} // namespace caprello
