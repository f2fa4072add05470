#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "generators/ColorFade.h"
#include "modern/Contrast.h"

namespace caprello {

// The modern Color Fade's effect name.
inline constexpr std::string_view kColorFadeEffect = "color-fade";

// The channel (0 to 255) that the classic fades' toHex writes for a value from 0 to 255, a
// fraction allowed: its sixteens and its ones each cut down to a whole number.
int ClassicChannel(double value);

// The author's text, one grapheme cluster at a time, each with the colour that the classic
// script gives the character at its place: stepping evenly from the start colour towards the
// end colour, the n letters taking steps 1 to n of n + 1.
std::vector<ColouredLetter> ColorFadeLetters(const ColorFadeSettings& settings);

// The modern form of the Color Fade: pure markup, no script. A span naming the colours
// (data-start, data-end, data-background) that holds the text once for screen readers and
// then each letter in a span of its colour, hidden from screen readers.
std::string GenerateModernColorFade(const ColorFadeSettings& settings, const SnippetEnv& env);

} // namespace caprello
