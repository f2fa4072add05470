#pragma once
// The text effects' text in their script calls: framed by "-->" and "<!--", so that the
// script's cut of the framing leaves a ">" at position 0.

#include <string_view>

namespace caprello {

// What follows the framed text in the call: the framing's end, the string's close and the
// comma before the next argument.
inline constexpr std::string_view kFramedTextEnd = "<!--\",";

} // namespace caprello
