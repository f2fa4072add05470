#pragma once
// Substitutes for the platform, handed to a Session so tests see every message, every
// shell request and every end of the program.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Caprello.h"

namespace caprello::test {

struct Call {
    std::string method;
    std::vector<AutomationArg> args;
};

// Objects by ProgID; each records its calls and answers with a fixed reply.
class FakeAutomation : public AutomationServer {
public:
    struct Object {
        std::optional<std::string> reply = "1"; // nothing: the call fails
        std::string notice;                     // told besides the reply
        std::vector<Call> calls;
    };

    Object& add(const std::string& progId) { return objects_[progId]; }
    Object& operator[](const std::string& progId) { return objects_.at(progId); }
    std::vector<std::string> attempts;

    std::unique_ptr<AutomationObject> create(const std::string& progId) override
    {
        attempts.push_back(progId);
        auto found = objects_.find(progId);
        if (found == objects_.end())
            return nullptr;
        return std::make_unique<Handle>(found->second);
    }

private:
    struct Handle : AutomationObject {
        explicit Handle(Object& object) : object(object) {}
        std::optional<std::string> call(const std::string& method, const std::vector<AutomationArg>& args,
                                        const KeepWaiting&) override
        {
            object.calls.push_back({method, args});
            return object.reply;
        }
        std::string notice() const override { return object.notice; }
        Object& object;
    };
    std::map<std::string, Object> objects_;
};

class FakeRegistry : public Registry {
public:
    std::set<std::string> refused;   // subkeys that cannot be opened
    std::vector<std::string> opened; // every attempt, in order

    std::optional<RegistryKey> openCurrentUserKey(const std::string& subkey) override
    {
        opened.push_back(subkey);
        if (refused.count(subkey))
            return std::nullopt;
        return RegistryKey{subkey};
    }
};

class FakeShell : public Shell {
public:
    std::vector<std::string> opened;
    std::vector<std::vector<std::string>> runs;
    bool runSucceeds = true;
    bool openSucceeds = true;

    bool openDocument(const std::string& target) override
    {
        opened.push_back(target);
        return openSucceeds;
    }
    bool run(const std::vector<std::string>& argv) override
    {
        runs.push_back(argv);
        return runSucceeds;
    }
};

struct Message {
    std::string text;
    std::string title;
    bool operator==(const Message&) const = default;
};

// Records what the windows would show. `events` interleaves messages, warnings and dialogs
// with the ends of the program, so tests can check their order.
class FakeDesktop : public Desktop {
public:
    std::vector<Message> messages;
    std::vector<std::string> warnings; // texts of preview warnings shown
    bool tickNeverShowAgain = false;   // the author's answer to a preview warning
    std::vector<std::string> dialogs;  // words of dialogs shown
    int helpOwnersLoaded = 0;
    std::vector<std::string>* events = nullptr;

    void show(const std::string& text, const std::string& title) override
    {
        messages.push_back({text, title});
        log("message: " + text);
    }
    bool showPreviewWarning(const std::string& text) override
    {
        warnings.push_back(text);
        log("warning");
        return tickNeverShowAgain;
    }
    void loadHelpOwner(Session&) override
    {
        ++helpOwnersLoaded;
        log("help owner");
    }
    void showDialog(Session&, std::string_view word) override
    {
        dialogs.emplace_back(word);
        log("dialog: " + std::string(word));
    }
    // Runs the call at once, never abandoning it.
    void runHostCall(const std::function<void(const KeepWaiting&)>& call) override { call(KeepWaiting()); }
    BrowseWebReceiver* browseWebReceiver = nullptr; // set while Browse Web is shown
    void showBrowseWeb(Session& session, BrowseWebReceiver& receiver) override
    {
        browseWebReceiver = &receiver;
        log("browse web for target " + std::to_string(session.state.g_browseTarget));
    }

private:
    void log(const std::string& event)
    {
        if (events)
            events->push_back(event);
    }
};

class FakeEnd : public ProgramEnd {
public:
    int ends = 0;
    std::vector<std::string>* events = nullptr;
    void end() override
    {
        ++ends;
        if (events)
            events->push_back("end");
    }
};

// A session wired to fresh fakes.
struct FakeSession {
    FakeAutomation automation;
    FakeRegistry registry;
    FakeShell shell;
    FakeDesktop desktop;
    ProgramHostLink hostLink;
    FakeEnd end;
    FixedSnippetId ids{"1234567"};
    std::vector<std::string> events;
    Session session;

    explicit FakeSession(std::string programFolder = "/opt/caprello")
        : session{automation, registry, shell, desktop, hostLink, end, ids, std::move(programFolder), {}}
    {
        desktop.events = &events;
        end.events = &events;
    }
};

} // namespace caprello::test
