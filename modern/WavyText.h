#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "generators/WavyText.h"

namespace caprello {

// The modern Wavy Text's effect name.
inline constexpr std::string_view kWavyTextEffect = "wavy-text";

// The font sizes 1 to 7 of the classic FONT element as the CSS keywords browsers show them as.
inline constexpr std::string_view kFontSizeKeywords[] = {"x-small", "small",    "medium",   "large",
                                                         "x-large", "xx-large", "xxx-large"};

// The font size (1 to 7) that the classic script gives character i (from 1) of a text it
// counts `length` long: getNextSize's number as a FONT element's size attribute reads it
// (its leading digits, kept within 1 to 7).
int ClassicFontSize(int i, int style, int length);

// The modern form of the Wavy Text: pure markup, no script, nothing moves. A span naming the
// style (data-style) that holds the text once for screen readers and then each grapheme
// cluster in a span of its font size, hidden from screen readers.
std::string GenerateModernWavyText(const WavyTextSettings& settings, const SnippetEnv& env);

} // namespace caprello
