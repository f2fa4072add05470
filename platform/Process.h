#pragma once
// Starting other programs from an argument vector, never through a shell.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace caprello {

struct ProcessResult {
    bool started = false; // false when the program could not be executed at all
    int exitStatus = -1;  // the exit code; -1 when it did not exit normally
    bool stopped = false; // killed, with all it started, by the time limit or keepWaiting
    std::string output;   // what it wrote to standard output until it ended
};

// How long a program may run, and where its errors go.
struct RunLimits {
    // Past this the program is stopped; nothing: no limit.
    std::optional<std::chrono::milliseconds> timeLimit;
    // Asked every few milliseconds while the program runs; false stops it. May be empty.
    std::function<bool()> keepWaiting;
    // Where the program's standard error goes; -1: inherited.
    int errorFd = -1;
};

// Runs argv[0] (a path, or a name looked up on PATH) in a process group of its own, feeds
// `input` on its standard input and collects its standard output until it has exited:
// a child it leaves running with the output still open does not hold up the caller.
// Standard error is inherited unless limits name a descriptor for it. A program stopped by the limits is killed together with
// everything in its process group.
ProcessResult RunAndCapture(const std::vector<std::string>& argv, const std::string& input,
                            const RunLimits& limits = {});

// Starts argv[0] (a path, or a name looked up on PATH) without waiting for it, with
// standard input, output and error inherited. The child is detached, so no zombie is
// left behind. Returns false when the program could not be executed.
bool StartDetached(const std::vector<std::string>& argv);

} // namespace caprello
