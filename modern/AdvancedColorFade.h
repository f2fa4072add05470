#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "generators/AdvancedColorFade.h"
#include "modern/Contrast.h"

namespace caprello {

// The modern Advanced Color Fade's effect name.
inline constexpr std::string_view kAdvancedColorFadeEffect = "advanced-color-fade";

// The author's text, one grapheme cluster at a time, each with the colour that the classic
// script gives the character at its place: each channel by its method (nextColor), the n
// letters at places 1 to n of a text counted n + 1 long.
std::vector<ColouredLetter> AdvancedColorFadeLetters(const AdvancedColorFadeSettings& settings);

// The modern form of the Advanced Color Fade: pure markup, no script, as the Color Fade's
// (data-red, data-green, data-blue: the method numbers; data-brightness; data-background).
std::string GenerateModernAdvancedColorFade(const AdvancedColorFadeSettings& settings, const SnippetEnv& env);

} // namespace caprello
