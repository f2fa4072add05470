// The main program with automation servers that misbehave: servers that leave a child
// behind, never answer, cannot be run, and an automation path set but empty.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "generators/LastModified.h"
#include "tests/e2e/Programs.h"

using namespace caprello;
using namespace caprello::test;
namespace fs = std::filesystem;
extern char** environ;
using Clock = std::chrono::steady_clock;

TEST(HostLink, LastModifiedEndsWhenTheEditorHasAnsweredThoughItsChildStillRuns)
{
    CleanEnvironment clean;
    FakeServers servers;
    // Like an editor server that starts the editor itself and answers at once.
    WriteScript(servers.folder / "FrontPage.Editor.4.0", kStartsAChild + "cat > \"$here/input\"\necho 1\n");
    const auto start = Clock::now();
    ProcessResult run = RunProgram("Caprello", {"LastModified"});
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(ReadFile(servers.folder / "input"), GenerateLastModified(false));
    EndedOrKill(PidInFile(servers.folder / "child"), std::chrono::milliseconds(0));
}

TEST(HostLink, AnEditorThatNeverAnswersIsStoppedAtTheTimeLimit)
{
    CleanEnvironment clean;
    FakeServers servers;
    EnvironmentOverride timeout("CAPRELLO_AUTOMATION_TIMEOUT", "1");
    WriteScript(servers.folder / "FrontPage.Editor.4.0", kStartsAChild + "wait\n");
    const auto start = Clock::now();
    ::testing::internal::CaptureStderr();
    ProcessResult run = RunProgram("Caprello", {"LastModified"});
    const std::string said = ::testing::internal::GetCapturedStderr();
    const auto took = Clock::now() - start;

    EXPECT_GE(took, std::chrono::milliseconds(900));
    EXPECT_LT(took, std::chrono::seconds(10));
    // Without a display the failure is said in one line.
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(said.find("\"Trouble writing to the FrontPage Editor\": no display"), std::string::npos) << said;
    for (const char* name : {"self", "child"})
        EXPECT_TRUE(EndedOrKill(PidInFile(servers.folder / name))) << name << " still ran";
}

TEST(HostLink, ServerFilesThatCannotRunAreSkipped)
{
    struct Case {
        const char* what;
        const char* unusable; // in the first folder
        bool folder;          // the unusable file is a folder rather than a file without x
        const char* working;
        const char* workingIn; // "first" or "second"
    };
    const Case cases[] = {
        {"next folder", "FrontPage.Editor.4.0", false, "FrontPage.Editor.4.0", "second"},
        {"a folder of that name", "FrontPage.Editor.4.0", true, "FrontPage.Editor.4.0", "second"},
        {"next version", "FrontPage.Editor.4.0", false, "FrontPage.Editor.3.0", "first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CleanEnvironment clean;
        TempFolder first, second;
        EnvironmentOverride path("CAPRELLO_AUTOMATION_PATH", first.path().string() + ":" + second.path().string());
        if (c.folder)
            fs::create_directories(first / c.unusable);
        else
            WriteFile(first / c.unusable, "#!/bin/sh\ncat > /dev/null\necho 1\n");
        const TempFolder& home = std::string(c.workingIn) == "first" ? first : second;
        WriteScript(home / c.working, "cat > \"$0.input\"\necho 1\n");

        ProcessResult run = RunProgram("Caprello", {"LastModified"});
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(ReadFile(home / (std::string(c.working) + ".input")), GenerateLastModified(false));
    }
}

TEST(HostLink, AnEmptyAutomationPathMeansTheBuiltInEditor)
{
    CleanEnvironment clean;
    EnvironmentOverride path("CAPRELLO_AUTOMATION_PATH", "");
    ProcessResult run = RunProgram("Caprello", {"LastModified"});
    EXPECT_EQ(run.exitStatus, 0);
    std::string expected = GenerateLastModified(false);
    std::replace(expected.begin(), expected.end(), '\r', '\n');
    EXPECT_EQ(run.output, expected);
}

namespace {

// An X server of its own for the test (Xvfb on a free display), ended with the test.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return;
        // The write end goes to the child as descriptor 3; kept above it here so that
        // placing it there really makes a copy without close-on-exec.
        const int writeEnd = fcntl(fds[1], F_DUPFD_CLOEXEC, 10);
        close(fds[1]);
        fds[1] = writeEnd;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        const char* argv[] = {"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1024x768x24", nullptr};
        if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        // Xvfb writes the display number once it accepts clients.
        std::string number;
        pollfd readable{fds[0], POLLIN, 0};
        char c;
        while (pid_ && poll(&readable, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty())
            name_ = ":" + number;
    }
    ~VirtualDisplay()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or empty when Xvfb could not be started.
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = 0;
    std::string name_;
};

// Runs xdotool on the current DISPLAY; its output without the final line feed.
std::string XDoTool(std::vector<std::string> args)
{
    args.insert(args.begin(), "xdotool");
    ProcessResult run = RunAndCapture(args, "", {std::chrono::seconds(15), {}});
    EXPECT_TRUE(run.started) << "xdotool cannot be started";
    EXPECT_EQ(run.exitStatus, 0) << args[1];
    while (!run.output.empty() && run.output.back() == '\n')
        run.output.pop_back();
    return run.output;
}

} // namespace

namespace {

// The id of a visible window whose title is exactly `title`, other than `except`, once
// there is one; empty after 15 seconds without.
std::string WaitForWindow(const std::string& title, const std::string& except = "")
{
    const auto deadline = Clock::now() + std::chrono::seconds(15);
    while (Clock::now() < deadline) {
        ProcessResult run = RunAndCapture({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"}, "",
                                          {std::chrono::seconds(15), {}});
        EXPECT_TRUE(run.started) << "xdotool cannot be started";
        std::istringstream ids(run.output);
        for (std::string id; std::getline(ids, id);)
            if (!id.empty() && id != except)
                return id;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
}

// The main program running in the background until it ends; joined at the end of the test.
class BackgroundRun {
public:
    explicit BackgroundRun(std::vector<std::string> argv)
        : thread_([this, argv] {
              result_ = RunAndCapture(argv, "", {std::chrono::seconds(60), {}});
          })
    {
    }
    ~BackgroundRun() { finish(); }
    const ProcessResult& finish()
    {
        if (thread_.joinable())
            thread_.join();
        return result_;
    }

private:
    ProcessResult result_;
    std::thread thread_;
};

} // namespace

TEST(HostLinkOnScreen, FailedAndAbandonedInsertionsKeepTheDialogAsItWas)
{
    CleanEnvironment clean;
    FakeServers servers;
    WriteScript(servers.folder / "FrontPage.Editor.4.0",
                "here=\"$(dirname \"$0\")\"\n"
                "echo $$ > \"$here/pid\"\n"
                "cat > \"$here/input\"\n"
                "if [ -e \"$here/sleep\" ]; then sleep 60; fi\n"
                "cat \"$here/reply\"\n");
    WriteFile(servers.folder / "reply", "0");
    std::optional<BackgroundRun> program; // ends before the display goes
    VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb cannot be started";
    EnvironmentOverride x("DISPLAY", display.name());
    program.emplace(std::vector<std::string>{kProgramFolder + "/Caprello", "JavaScriptRedirect"});

    const std::string dialog = WaitForWindow("JavaScript Redirect - Caprello");
    ASSERT_FALSE(dialog.empty());
    XDoTool({"windowfocus", "--sync", dialog});
    XDoTool({"key", "Tab", "Tab"});
    XDoTool({"type", "example.com/kept"});

    // The editor refuses the text: the message, then the dialog as it was.
    XDoTool({"key", "Return"});
    const std::string message = WaitForWindow("Caprello Lite");
    ASSERT_FALSE(message.empty());
    XDoTool({"windowfocus", "--sync", message});
    XDoTool({"key", "Return"});
    EXPECT_NE(ReadFile(servers.folder / "input").find("example.com/kept"), std::string::npos);
    EXPECT_EQ(WaitForWindow("JavaScript Redirect - Caprello"), dialog);

    // The editor does not answer: after about a second the waiting window; Escape there
    // stops the call.
    WriteFile(servers.folder / "sleep", "");
    fs::remove(servers.folder / "pid");
    XDoTool({"windowfocus", "--sync", dialog});
    const auto okPressed = Clock::now();
    XDoTool({"key", "Return"});
    const std::string waiting = WaitForWindow("Caprello Lite");
    ASSERT_FALSE(waiting.empty());
    EXPECT_GE(Clock::now() - okPressed, std::chrono::milliseconds(900));
    XDoTool({"windowfocus", "--sync", waiting});
    XDoTool({"key", "Escape"});
    EXPECT_TRUE(EndedOrKill(PidInFile(servers.folder / "pid")));
    const std::string second = WaitForWindow("Caprello Lite", waiting);
    ASSERT_FALSE(second.empty());
    XDoTool({"windowfocus", "--sync", second});
    XDoTool({"key", "Return"});

    // The editor works again: OK once more inserts the same settings and the program ends.
    fs::remove(servers.folder / "sleep");
    WriteFile(servers.folder / "reply", "1");
    XDoTool({"windowfocus", "--sync", dialog});
    XDoTool({"key", "Return"});
    const ProcessResult& run = program->finish();
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_NE(ReadFile(servers.folder / "input").find("example.com/kept"), std::string::npos);
}
