#pragma once
// Temporary folders, files, scripts and environment variables for the platform tests.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace caprello::test {

// A fresh folder below the temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "caprello-test-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline void WriteFile(const std::filesystem::path& file, const std::string& content)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << content;
}

inline std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A shell script that may be run directly.
inline void WriteScript(const std::filesystem::path& file, const std::string& body)
{
    WriteFile(file, "#!/bin/sh\n" + body);
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

// The start of a script that, like an editor's automation server opening the editor,
// leaves a child running with its standard output; the ids of the script and the child go
// into the files "self" and "child" beside it.
inline const std::string kStartsAChild =
    "here=\"$(dirname \"$0\")\"\n"
    "echo $$ > \"$here/self\"\n"
    "sleep 60 &\n"
    "echo $! > \"$here/child\"\n";

// Waits until another process has finished writing the file (it renames it into place).
inline bool WaitForFile(const std::filesystem::path& file, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(file)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Waits until the process has ended (a zombie counts as ended); false if it still runs
// after the limit.
inline bool WaitForProcessEnd(int pid, std::chrono::milliseconds limit = std::chrono::seconds(5))
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        // The state is the first field after the command name in parentheses.
        const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
        const size_t close = stat.rfind(')');
        if (close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] == 'Z' || stat[close + 2] == 'X')
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Kills a process a test left behind unless it ends by itself within the limit; true when it
// had ended.
inline bool EndedOrKill(int pid, std::chrono::milliseconds limit = std::chrono::seconds(5))
{
    if (WaitForProcessEnd(pid, limit))
        return true;
    kill(pid, SIGKILL);
    return false;
}

// The process id another process writes into the file ("echo $$ > file"), once it is
// complete; 0 when it does not come within ten seconds.
inline int PidInFile(const std::filesystem::path& file)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string text;
    while ((text = ReadFile(file)).find('\n') == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline)
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::stoi(text);
}

// Sets or clears an environment variable while it lives, then restores the old value.
class EnvironmentOverride {
public:
    EnvironmentOverride(const char* name, std::optional<std::string> value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        apply(value);
    }
    ~EnvironmentOverride() { apply(old_); }
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

private:
    void apply(const std::optional<std::string>& value)
    {
        if (value)
            setenv(name_.c_str(), value->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }

    std::string name_;
    std::optional<std::string> old_;
};

struct ChildResult {
    std::string output;  // all the child wrote to its standard output, up to the pipe's end
    int exitStatus = -1; // -1 when it did not exit normally
};

// Runs body in a forked child whose standard output is a pipe; body's result is the child's
// exit status. Returns once the pipe has ended and the child is gone.
inline ChildResult RunInChild(const std::function<int()>& body)
{
    int fds[2];
    if (::pipe(fds) != 0)
        throw std::runtime_error("cannot make a pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        const int status = body();
        std::fflush(stdout);
        _exit(status);
    }
    ::close(fds[1]);
    ChildResult result;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
        result.output.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        result.exitStatus = WEXITSTATUS(status);
    return result;
}

} // namespace caprello::test
