#pragma once
// The desktop shell: opening documents and URLs, starting programs.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace caprello {

class Shell {
public:
    virtual ~Shell() = default;
    // Opens a file path or URL with the user's default handler, without waiting for the
    // document to close. False when no handler could be started or the opener reported failure.
    virtual bool openDocument(const std::string& target) = 0;
    // Starts a program from an argument vector, detached. False when it could not be started.
    virtual bool run(const std::vector<std::string>& argv) = 0;
};

// openDocument runs "xdg-open TARGET" found on PATH, its standard output sent to standard
// error. Its answer is its exit status; an opener still running after `patience` (a browser
// started in the foreground) counts as opened. run starts argv directly.
std::unique_ptr<Shell> MakePosixShell(std::chrono::milliseconds patience = std::chrono::seconds(3));

} // namespace caprello
