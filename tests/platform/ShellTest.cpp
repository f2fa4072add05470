/*
 * Runs the POSIX shell against small scripts to see what it starts, what it returns and how long
 * it takes. FakeOpener puts a script named xdg-open in front of the real PATH, and the script
 * leaves files beside itself that the tests read back. Scripts that go on sleeping also record
 * their process id, so that the test can kill them afterwards.
 */
#include "platform/Shell.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace caprello {
namespace {

using test::TempFolder;

// A fake xdg-open on PATH: records its arguments, writes a line to standard output, then
// runs the given tail (which sets its exit status).
struct FakeOpener {
    // Declared before `path` because members are initialised in declaration order and the
    // initialiser of `path` reads bin.path().
    TempFolder bin;
    test::EnvironmentOverride path;

    explicit FakeOpener(const std::string& tail)
        : path("PATH", bin.path().string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : ""))
    {
        // The arguments go to a .tmp file that is then renamed, so "xdg-open.opened" appears only
        // when complete. The "|" after each argument shows how they were split.
        test::WriteScript(bin / "xdg-open",
                          "printf '%s|' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.opened\"\n"
                          "echo 'Opening in existing browser session.'\n" +
                              tail);
    }
    std::string opened() const { return test::ReadFile(bin / "xdg-open.opened"); }
};

TEST(PosixShell, OpensDocumentsWithXdgOpenAndHearsItsAnswer)
{
    struct Case {
        const char* tail;
        bool opened;
    };
    // Exit status 0 and an opener still running when the 700 ms are over both count as opened; any
    // other status here, or death by a signal, does not. `exec` lets sleep keep the shell's
    // process id, so the recorded number is the one to kill.
    const Case cases[] = {
        {"exit 0\n", true},
        {"exit 2\n", false},                             // the file does not exist
        {"exit 3\n", false},                             // no handler
        {"echo $$ > \"$0.pid\"; exec sleep 10\n", true}, // a browser still running in the foreground
        {"kill -9 $$\n", false},
    };
    for (const Case& c : cases) {
        FakeOpener opener(c.tail);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const auto start = std::chrono::steady_clock::now();
        const bool opened =
            MakePosixShell(std::chrono::milliseconds(700))->openDocument("file:///some%20folder/page.htm");
        const auto took = std::chrono::steady_clock::now() - start;
        const std::string out = ::testing::internal::GetCapturedStdout();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(opened, c.opened) << c.tail;
        EXPECT_EQ(opener.opened(), "file:///some%20folder/page.htm|") << c.tail;
        // The sleeping opener runs for 10 seconds, so staying under 3 proves that openDocument
        // does not wait for it to exit.
        EXPECT_LT(took, std::chrono::seconds(3)) << c.tail;
        EXPECT_EQ(out, "") << "what the opener prints never reaches standard output, the built-in editor's";
        // The line the script echoes to its standard output arrives on standard error instead.
        if (std::string(c.tail) == "exit 0\n") {
            EXPECT_EQ(err, "Opening in existing browser session.\n");
        }
        if (std::filesystem::exists(opener.bin / "xdg-open.pid"))
            ::kill(std::stoi(test::ReadFile(opener.bin / "xdg-open.pid")), SIGKILL);
    }
}

// A program whose output is read to its end (as an editor reads the built-in editor's) ends
// that output when it exits, however long the opened document stays open.
TEST(PosixShell, AnOpenDocumentHoldsNoOneWaitingOnTheOutput)
{
    FakeOpener opener("echo $$ > \"$0.pid\"; exec sleep 10\n");
    const auto start = std::chrono::steady_clock::now();
    // If the sleeping opener had inherited the child's output, that output would stay open for the
    // full 10 seconds, past the 5 allowed below.
    const test::ChildResult child = test::RunInChild([] {
        const bool opened = MakePosixShell(std::chrono::milliseconds(300))->openDocument("file:///x.htm");
        std::fputs("done\n", stdout);
        return opened ? 0 : 1;
    });
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(test::WaitForFile(opener.bin / "xdg-open.pid"));
    ::kill(std::stoi(test::ReadFile(opener.bin / "xdg-open.pid")), SIGKILL);

    EXPECT_EQ(child.output, "done\n");
    EXPECT_EQ(child.exitStatus, 0);
    EXPECT_LT(took, std::chrono::seconds(5));
}

TEST(PosixShell, AMissingXdgOpenIsAFailure)
{
    TempFolder empty;
    // PATH is replaced, not extended, so an xdg-open installed on the machine is not found either.
    test::EnvironmentOverride path("PATH", empty.path().string());
    EXPECT_FALSE(MakePosixShell()->openDocument("file:///x.htm"));
}

TEST(PosixShell, RunsProgramsDetached)
{
    TempFolder folder;
    // The script moves to its own folder first, so "ran" lands there whatever working directory it
    // was started in.
    test::WriteScript(folder / "program",
                      "cd \"$(dirname \"$0\")\"\n"
                      "printf '%s|' \"$@\" > ran.tmp && mv ran.tmp ran\n");
    auto shell = MakePosixShell();

    EXPECT_TRUE(shell->run({folder / "program", "a b", "c"}));
    // run() may return before the program has done its work, so the test waits for the file before
    // reading it.
    ASSERT_TRUE(test::WaitForFile(folder / "ran"));
    // "a b" arrives as one argument; split at the blank, it would read "a|b|c|".
    EXPECT_EQ(test::ReadFile(folder / "ran"), "a b|c|");

    EXPECT_FALSE(shell->run({folder / "missing"}));
}

} // namespace
} // namespace caprello
