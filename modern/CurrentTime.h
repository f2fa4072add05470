#pragma once
#include <string>
#include <string_view>

#include "generators/CurrentTime.h"

namespace caprello {

// The modern Current Time's effect name.
inline constexpr std::string_view kCurrentTimeEffect = "current-time";

// The modern form of the Current Time: a span that its script fills, once, with the time at
// which the page is read, in the page's language; data-hours is "12" or "24", data-separator
// the typed separator between hours, minutes and seconds.
std::string GenerateModernCurrentTime(const CurrentTimeSettings& settings, const SnippetEnv& env);

} // namespace caprello
