/*
 * Checks the two ways of starting a program: RunAndCapture feeds it input, collects its output and
 * waits for its end, while StartDetached returns once the program has started. Most cases run
 * small shell scripts that leave files such as process IDs in a temporary folder, by which the
 * tests see what became of the processes. Several tests also check that no child process is left
 * unreaped, so a test that leaves one behind can make a later one fail.
 */
#include "platform/Process.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <sys/wait.h>

namespace caprello {
namespace {

using test::TempFolder;

// A mebibyte or more of mixed bytes: UTF-8, carriage returns, zero bytes.
std::string BigText()
{
    // More than a pipe holds, so that one-sided reading or writing gets stuck. The running number
    // makes each line differ, which shows lost or swapped blocks.
    std::string text;
    text.reserve(1 << 20);
    for (size_t i = 0; text.size() < (1u << 20); ++i) {
        text += "line \xC3\xA9 " + std::to_string(i) + "\r\n";
        text += '\0';
    }
    return text;
}

// No child of this process is left to be reaped.
bool NoChildLeft()
{
    // waitpid gives 0 while a child still runs and a process ID for one that has ended; only -1
    // with ECHILD means there is none of either kind.
    int status = 0;
    return waitpid(-1, &status, WNOHANG) == -1 && errno == ECHILD;
}

TEST(RunAndCapture, PassesMegabytesBothWaysWithoutDeadlock)
{
    const std::string input = BigText();
    // cat writes while it reads, so sending all the input before reading any output would fill
    // both pipes and leave each side waiting for the other.
    const ProcessResult result = RunAndCapture({"cat"}, input);
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.exitStatus, 0);
    // Compared outside EXPECT_EQ, which would print both texts, a mebibyte each, on failure.
    EXPECT_TRUE(result.output == input) << "output of " << result.output.size() << " bytes differs";
}

TEST(RunAndCapture, ChildThatReadsNoInputDoesNotEndTheCaller)
{
    // The child exits at once; writing the rest of the input meets a closed pipe.
    const ProcessResult result = RunAndCapture({"/bin/sh", "-c", "echo early"}, BigText());
    // Input that could not be delivered is no failure: the program's own status and output still
    // count.
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, "early\n");
}

TEST(RunAndCapture, ReportsExitStatus)
{
    struct Case {
        std::string script;
        int exitStatus;
        std::string output;
    };
    // Output is kept even when the status is not zero, and a program ended by a signal has no exit
    // status and reports -1, though it did start.
    const Case cases[] = {
        {"printf 'a\\0b'", 0, std::string("a\0b", 3)},
        {"cat; exit 3", 3, "fed"},
        {"kill -KILL $$", -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const ProcessResult result = RunAndCapture({"sh", "-c", c.script}, "fed");
        EXPECT_TRUE(result.started);
        EXPECT_EQ(result.exitStatus, c.exitStatus);
        EXPECT_EQ(result.output, c.output);
    }
}

TEST(RunAndCapture, ReportsProgramsThatCannotStart)
{
    TempFolder folder;
    test::WriteFile(folder / "not-executable", "#!/bin/sh\necho never\n");
    for (const std::string& program :
         {std::string("caprello-no-such-program"), folder / "missing", folder / "not-executable"}) {
        SCOPED_TRACE(program);
        const ProcessResult result = RunAndCapture({program}, "input");
        EXPECT_FALSE(result.started);
        EXPECT_EQ(result.output, "");
    }
    // A child process made for a program that then could not be run has to be reaped as well.
    EXPECT_TRUE(NoChildLeft());
}

TEST(RunAndCapture, EndsWhenTheProgramExitsThoughAChildHoldsItsOutput)
{
    TempFolder folder;
    // Like an editor started by an automation server: the child keeps standard output open.
    test::WriteScript(folder / "program", test::kStartsAChild + "printf 1\n");
    // How often the wait is asked about depends on how soon the program ends: not looked at.
    const auto start = std::chrono::steady_clock::now();
    // The limit of 30 seconds lies far above the 5 allowed below, so a quick return cannot be the
    // limit's doing.
    const ProcessResult result =
        RunAndCapture({folder / "program"}, "", {std::chrono::seconds(30), [] { return true; }});
    const auto took = std::chrono::steady_clock::now() - start;
    test::EndedOrKill(test::PidInFile(folder / "child"), std::chrono::milliseconds(0));

    EXPECT_LT(took, std::chrono::seconds(5));
    EXPECT_TRUE(result.started);
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.output, "1");
    EXPECT_TRUE(NoChildLeft());
}

TEST(RunAndCapture, StoppedProgramsAreKilledWithEverythingTheyStarted)
{
    struct Case {
        const char* what;
        std::optional<std::chrono::milliseconds> timeLimit;
        bool cancelAfterAWhile;
    };
    const Case cases[] = {
        {"time limit", std::chrono::milliseconds(500), false},
        {"keepWaiting says no", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        // The sleep far outlasts the test's bounds, so only being stopped can end the program in
        // time.
        test::WriteScript(folder / "program", test::kStartsAChild + "printf partial\nsleep 60\n");
        const auto start = std::chrono::steady_clock::now();
        // An empty keepWaiting is allowed and leaves the time limit as the only reason to stop.
        RunLimits limits{c.timeLimit, {}};
        if (c.cancelAfterAWhile)
            limits.keepWaiting = [&] {
                return std::chrono::steady_clock::now() - start < std::chrono::milliseconds(500);
            };
        const ProcessResult result = RunAndCapture({folder / "program"}, "input", limits);
        const auto took = std::chrono::steady_clock::now() - start;

        EXPECT_TRUE(result.started);
        EXPECT_TRUE(result.stopped);
        // A program killed by a signal from elsewhere also reports -1; the stopped flag tells the
        // two apart.
        EXPECT_EQ(result.exitStatus, -1);
        // Slightly under the 500 ms set, to leave room for timer differences.
        EXPECT_GE(took, std::chrono::milliseconds(450));
        EXPECT_LT(took, std::chrono::seconds(5));
        for (const char* name : {"self", "child"})
            EXPECT_TRUE(test::EndedOrKill(test::PidInFile(folder / name))) << name << " still ran";
        EXPECT_TRUE(NoChildLeft());
    }
}

TEST(StartDetached, ReturnsWithoutWaitingAndLeavesNoZombie)
{
    TempFolder folder;
    // The program waits for "go" before writing its answer, so it is still running when
    // StartDetached returns.
    test::WriteScript(folder / "program",
                      "cd \"$(dirname \"$0\")\"\n"
                      "i=0\n"
                      "while [ ! -e go ] && [ $i -lt 500 ]; do sleep 0.02; i=$((i+1)); done\n"
                      "printf '%s|' \"$@\" > answer.tmp && mv answer.tmp answer\n");

    ASSERT_TRUE(StartDetached({folder / "program", "one arg", "two"}));
    // The script cannot have answered yet, as "go" is missing; it gives up waiting after 500
    // rounds of 0.02 seconds, about 10 seconds, so it cannot linger for good.
    EXPECT_FALSE(std::filesystem::exists(folder / "answer"));
    // The program still runs at this point, so it must not be a child of this process.
    EXPECT_TRUE(NoChildLeft());

    test::WriteFile(folder / "go", "");
    ASSERT_TRUE(test::WaitForFile(folder / "answer"));
    // The bars show where arguments end: "one arg" arrived whole. The script renames the finished
    // file into place, so a half-written answer is never read.
    EXPECT_EQ(test::ReadFile(folder / "answer"), "one arg|two|");
}

TEST(StartDetached, FailsQuicklyForProgramsThatCannotStart)
{
    TempFolder folder;
    test::WriteFile(folder / "not-executable", "#!/bin/sh\n");
    for (const std::string& program :
         {std::string("caprello-no-such-program"), folder / "missing", folder / "not-executable"}) {
        SCOPED_TRACE(program);
        const auto start = std::chrono::steady_clock::now();
        // Failure to run the program has to reach the caller, although StartDetached does not wait
        // for a program that does start.
        EXPECT_FALSE(StartDetached({program}));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    }
    // An empty command names no program and is refused like one that cannot start.
    EXPECT_FALSE(StartDetached({}));
    EXPECT_TRUE(NoChildLeft());
}

} // namespace
} // namespace caprello
