#pragma once
// The front ends' source of fresh snippet ids: the system clock. The core reads no clock; the
// main program, caprello-snippet and the web edition's bindings hand this in.

#include <chrono>
#include <cstdint>
#include <string>

#include "services/Snippet.h"

namespace caprello {

// Snippet ids from the system clock (a tick is one millisecond).
class ClockSnippetIds : public SnippetIdSource {
public:
    std::string next() override
    {
        return NewSnippetId([] {
            using namespace std::chrono;
            return static_cast<std::int64_t>(
                duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
        });
    }
};

} // namespace caprello
