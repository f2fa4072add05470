#pragma once
// Late-bound automation objects of the host editor, created by ProgID.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace caprello {

// One argument of a late-bound call: a 16/32-bit integer or a string.
using AutomationArg = std::variant<int, std::string>;

// Asked now and then while a call runs; false abandons the call. Empty: wait to the end.
using KeepWaiting = std::function<bool()>;

class AutomationObject {
public:
    virtual ~AutomationObject() = default;
    // Calls a method by name. Returns the reply, or nothing when the call failed or was
    // abandoned.
    virtual std::optional<std::string> call(const std::string& method, const std::vector<AutomationArg>& args,
                                            const KeepWaiting& keepWaiting) = 0;
    std::optional<std::string> call(const std::string& method, const std::vector<AutomationArg>& args)
    {
        return call(method, args, KeepWaiting());
    }
    // Why the last call failed, in the server's own words; empty when it said nothing.
    virtual std::string failureReason() const { return {}; }
    // What the user is to be told of the last call that succeeded besides its reply (pages
    // left out of a page list), in the server's own words; empty when nothing.
    virtual std::string notice() const { return {}; }
};

class AutomationServer {
public:
    virtual ~AutomationServer() = default;
    // The object registered under progId, or null when there is none or it cannot start.
    virtual std::unique_ptr<AutomationObject> create(const std::string& progId) = 0;
};

// How long a call into an automation server may take unless CAPRELLO_AUTOMATION_TIMEOUT
// says otherwise.
inline constexpr std::chrono::milliseconds kDefaultCallTimeLimit{20'000};

struct PosixAutomationOptions {
    // Folders holding one executable per ProgID (CAPRELLO_AUTOMATION_PATH split at ':').
    // Unset: the built-in objects serve instead.
    std::optional<std::vector<std::string>> searchPath;
    // A call into an executable that has not ended by then is stopped and fails.
    std::chrono::milliseconds callTimeLimit = kDefaultCallTimeLimit;
    // Where the built-in standard-output editor writes.
    int editorOutputFd = 1;
    // The folder the built-in explorer reports as the open web.
    std::string webFolder = ".";
};

// Reads CAPRELLO_AUTOMATION_PATH (set but empty counts as unset) and
// CAPRELLO_AUTOMATION_TIMEOUT (seconds, fractions allowed; anything but a positive number
// keeps the default); the web folder is the current working folder.
PosixAutomationOptions AutomationOptionsFromEnvironment();

std::unique_ptr<AutomationServer> MakePosixAutomationServer(PosixAutomationOptions options);

} // namespace caprello
