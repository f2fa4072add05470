#include "platform/Automation.h"

#include "platform/FolderWeb.h"
#include "platform/PosixSupport.h"
#include "platform/Process.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace caprello {
namespace fs = std::filesystem;

namespace {

// An object served by an executable: each call runs "FILE METHOD [INTEGER...]" with the
// string argument, if any, on its standard input, and replies with what the executable
// wrote to its standard output by the time it exited with status 0. What it writes to its
// standard error is the reason of a failed call.
class ExecutableObject : public AutomationObject {
public:
    ExecutableObject(std::string file, std::chrono::milliseconds timeLimit)
        : file_(std::move(file)), timeLimit_(timeLimit)
    {
    }

    std::optional<std::string> call(const std::string& method, const std::vector<AutomationArg>& args,
                                    const KeepWaiting& keepWaiting) override
    {
        std::vector<std::string> argv{file_, method};
        std::optional<std::string> input;
        for (const AutomationArg& arg : args) {
            if (const int* number = std::get_if<int>(&arg)) {
                argv.push_back(std::to_string(*number));
            } else {
                if (input)
                    return std::nullopt; // standard input carries one string only
                input = std::get<std::string>(arg);
            }
        }
        failureReason_.clear();
        const int errors = memfd_create("caprello-server-errors", MFD_CLOEXEC);
        ProcessResult result = RunAndCapture(argv, input.value_or(std::string()), {timeLimit_, keepWaiting, errors});
        if (errors >= 0) {
            if (!result.started || result.stopped || result.exitStatus != 0)
                failureReason_ = ReadReason(errors);
            close(errors);
        }
        if (!result.started || result.stopped || result.exitStatus != 0)
            return std::nullopt;
        return std::move(result.output);
    }

    std::string failureReason() const override { return failureReason_; }

private:
    // What the server wrote to its standard error, without the blank lines around it.
    static std::string ReadReason(int fd)
    {
        std::string text;
        char buffer[4096];
        ssize_t got = 0;
        lseek(fd, 0, SEEK_SET);
        while ((got = read(fd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
            if (got > 0)
                text.append(buffer, static_cast<size_t>(got));
        }
        const auto first = text.find_first_not_of(" \t\r\n");
        if (first == std::string::npos)
            return {};
        return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    }

    std::string file_;
    std::chrono::milliseconds timeLimit_;
    std::string failureReason_;
};

// A file this process may execute: a regular file (or a link to one) with execute permission.
bool IsRunnable(const fs::path& file)
{
    std::error_code error;
    return fs::is_regular_file(file, error) && access(file.c_str(), X_OK) == 0;
}

class ExecutableServer : public AutomationServer {
public:
    ExecutableServer(std::vector<std::string> searchPath, std::chrono::milliseconds callTimeLimit)
        : searchPath_(std::move(searchPath)), callTimeLimit_(callTimeLimit)
    {
    }

    // The first runnable file named progId along the search path; one that is there but
    // cannot be run does not end the search.
    std::unique_ptr<AutomationObject> create(const std::string& progId) override
    {
        if (progId.empty() || progId == "." || progId == ".." || progId.find('/') != std::string::npos)
            return nullptr;
        for (const std::string& folder : searchPath_) {
            const fs::path file = fs::path(folder) / progId;
            if (IsRunnable(file))
                return std::make_unique<ExecutableObject>(file.string(), callTimeLimit_);
        }
        return nullptr;
    }

private:
    std::vector<std::string> searchPath_;
    std::chrono::milliseconds callTimeLimit_;
};

// The built-in editor: inserted HTML goes to a descriptor, each carriage return that is not
// part of a CR LF made a line feed (a CR LF the text already has stays, as an edited
// selection's own line breaks must).
class StandardOutputEditor : public AutomationObject {
public:
    explicit StandardOutputEditor(int fd) : fd_(fd) {}

    std::optional<std::string> call(const std::string& method, const std::vector<AutomationArg>& args,
                                    const KeepWaiting&) override
    {
        if (method != "vtiInsertHTML" || args.size() != 1 || !std::holds_alternative<std::string>(args[0]))
            return std::nullopt;
        std::string text = std::get<std::string>(args[0]);
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
                text[i] = '\n';
        posix::SigpipeBlocker blockSigpipe;
        return posix::WriteAll(fd_, text) ? "1" : "0";
    }

private:
    int fd_;
};

// The built-in explorer: the open web is a folder of the file system. Pages whose names
// cannot be URLs are named in the notice.
class FolderExplorer : public AutomationObject {
public:
    explicit FolderExplorer(std::string webFolder) : webFolder_(std::move(webFolder)) {}

    std::optional<std::string> call(const std::string& method, const std::vector<AutomationArg>& args,
                                    const KeepWaiting&) override
    {
        notice_.clear();
        // The integer argument chooses the kind of pages; every kind gets the same list.
        if (method != "vtiGetPageList" || args.size() != 1 || !std::holds_alternative<int>(args[0]))
            return std::nullopt;
        std::vector<std::string> leftOut;
        std::string list = PageListOfFolder(webFolder_, &leftOut);
        notice_ = LeftOutNotice(leftOut);
        return list;
    }

    std::string notice() const override { return notice_; }

private:
    // The pages left out, the first few by name.
    static std::string LeftOutNotice(const std::vector<std::string>& leftOut)
    {
        constexpr std::size_t kNamed = 10;
        if (leftOut.empty())
            return {};
        std::string text = leftOut.size() == 1 ? "This page is left out of the list, since its name is not UTF-8 text "
                                                 "and so no URL can name it:\n"
                                               : "These pages are left out of the list, since their names are not "
                                                 "UTF-8 text and so no URL can name them:\n";
        for (std::size_t i = 0; i < std::min(leftOut.size(), kNamed); ++i)
            text += "\n" + leftOut[i];
        if (leftOut.size() > kNamed)
            text += "\n... and " + std::to_string(leftOut.size() - kNamed) + " more";
        return text;
    }

    std::string webFolder_;
    std::string notice_;
};

class BuiltInServer : public AutomationServer {
public:
    explicit BuiltInServer(PosixAutomationOptions options) : options_(std::move(options)) {}

    std::unique_ptr<AutomationObject> create(const std::string& progId) override
    {
        if (progId == "FrontPage.Editor.4.0")
            return std::make_unique<StandardOutputEditor>(options_.editorOutputFd);
        if (progId == "FrontPage.Explorer")
            return std::make_unique<FolderExplorer>(options_.webFolder);
        return nullptr;
    }

private:
    PosixAutomationOptions options_;
};

// A positive number of seconds, fractions allowed, as a time limit; nothing for any other text.
std::optional<std::chrono::milliseconds> TimeLimitOf(const char* seconds)
{
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(seconds, &end);
    if (end == seconds || *end != '\0' || errno != 0 || !(value > 0) || value > 1e9)
        return std::nullopt;
    return std::chrono::milliseconds(static_cast<long long>(std::ceil(value * 1000)));
}

} // namespace

PosixAutomationOptions AutomationOptionsFromEnvironment()
{
    PosixAutomationOptions options;
    if (const char* path = std::getenv("CAPRELLO_AUTOMATION_PATH"); path && *path) {
        std::vector<std::string> folders;
        std::string_view rest = path;
        while (true) {
            const size_t colon = rest.find(':');
            const std::string_view folder = rest.substr(0, colon);
            if (!folder.empty())
                folders.emplace_back(folder);
            if (colon == std::string_view::npos)
                break;
            rest.remove_prefix(colon + 1);
        }
        options.searchPath = std::move(folders);
    }
    if (const char* timeout = std::getenv("CAPRELLO_AUTOMATION_TIMEOUT"))
        options.callTimeLimit = TimeLimitOf(timeout).value_or(kDefaultCallTimeLimit);
    std::error_code error;
    const fs::path current = fs::current_path(error);
    if (!error)
        options.webFolder = current.string();
    return options;
}

std::unique_ptr<AutomationServer> MakePosixAutomationServer(PosixAutomationOptions options)
{
    if (options.searchPath)
        return std::make_unique<ExecutableServer>(std::move(*options.searchPath), options.callTimeLimit);
    return std::make_unique<BuiltInServer>(std::move(options));
}

} // namespace caprello
