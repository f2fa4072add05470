#pragma once
// Modal message boxes and the end of the program.

#include <string>

namespace caprello {

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // A modal box with the text, the title and one OK button; returns when it is answered.
    virtual void show(const std::string& text, const std::string& title) = 0;
};

class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    // Ends the program at once. The real one never returns; a test substitute records the call
    // and returns, so callers put nothing after it.
    virtual void end() = 0;
};

// Flushes every stream and ends the process with status 0.
class ImmediateEnd : public ProgramEnd {
public:
    [[noreturn]] void end() override;
};

} // namespace caprello
