#pragma once
#include <string>
#include <string_view>

#include "services/Snippet.h"

namespace caprello {

// The settings of a Current Time snippet, filled afresh on every OK and Preview.
struct CurrentTimeSettings {
    std::string format;    // in decimal: "0" 12-hour with AM/PM, "1" 24-hour
    std::string separator; // between hours, minutes and seconds, every " written as \"; written as HTML text
};

// The call that writes the time, up to its format.
inline constexpr std::string_view kCurrentTimeCall = "writeTime(";

// A script that writes the time at which the page is read, once, where it stands. Uses no
// snippet id: every such snippet defines the same function writeTime. The label shown by
// the editor is "[Current Time]"; the text ends with a CR after "</script>".
std::string GenerateCurrentTime(const CurrentTimeSettings& settings, const SnippetEnv& env);

} // namespace caprello
