#pragma once
// The desktop shell: opening documents and URLs, starting programs.

#include <memory>
#include <string>
#include <vector>

namespace caprello {

class Shell {
public:
    virtual ~Shell() = default;
    // Opens a file path or URL with the user's default handler; does not wait, ignores the result.
    virtual void openDocument(const std::string& target) = 0;
    // Starts a program from an argument vector, detached. False when it could not be started.
    virtual bool run(const std::vector<std::string>& argv) = 0;
};

// openDocument runs "xdg-open TARGET" found on PATH; run starts argv directly.
std::unique_ptr<Shell> MakePosixShell();

} // namespace caprello
