#pragma once
#include <string>
#include <string_view>

#include "generators/Clock.h"

namespace caprello {

// The modern Clock's effect name.
inline constexpr std::string_view kClockEffect = "clock";

// The modern form of the Clock: a span that its script fills with the reader's time in the
// page's language, again every second; data-hours is "12" or "24".
std::string GenerateModernClock(const ClockSettings& settings, const SnippetEnv& env);

} // namespace caprello
