#pragma once
#include <string>
#include <string_view>

#include "services/Snippet.h"

namespace caprello {

// The settings of a Clock snippet, filled afresh on every OK and Preview.
struct ClockSettings {
    std::string clockType; // in decimal: "0" 12-hour with AM/PM, "1" 24-hour
};

// The function that updates the clock, before its snippet id.
inline constexpr std::string_view kClockFunction = "updateClock";

// A form whose one text field shows the time and is updated every second by the page's
// script. Draws one snippet id for every name it emits; the label shown by the editor is
// "[Clock]". The text ends with "</script>", without a CR.
std::string GenerateClock(const ClockSettings& settings, const SnippetEnv& env);

} // namespace caprello
