#pragma once
// Starting other programs from an argument vector, never through a shell.

#include <string>
#include <vector>

namespace caprello {

struct ProcessResult {
    bool started = false;   // false when the program could not be executed at all
    int exitStatus = -1;    // the exit code; -1 when it did not exit normally
    std::string output;     // everything it wrote to standard output
};

// Runs argv[0] (a path, or a name looked up on PATH), feeds `input` on its standard
// input, collects its standard output and waits for it. Standard error is inherited.
ProcessResult RunAndCapture(const std::vector<std::string>& argv, const std::string& input);

// Starts argv[0] (a path, or a name looked up on PATH) without waiting for it, with
// standard input, output and error inherited. The child is detached, so no zombie is
// left behind. Returns false when the program could not be executed.
bool StartDetached(const std::vector<std::string>& argv);

} // namespace caprello
