#pragma once
#include <string>
#include <string_view>

#include "services/Snippet.h"

namespace caprello {

// The settings of the Color Fade wizard, filled afresh on every OK and Preview.
struct ColorFadeSettings {
    std::string text;     // the author's text with every " escaped as \"
    std::string startRed; // channels of the start colour, decimal 0 to 255
    std::string startGreen;
    std::string startBlue;
    std::string endRed; // channels of the end colour, decimal 0 to 255
    std::string endGreen;
    std::string endBlue;
    std::string background = "#FFFFFF"; // the page's background, #RRGGBB: only the modern form's contrast check
};

// The call that writes the text, up to the text.
inline constexpr std::string_view kColorFadeCall = "wussCycle(\"-->";

// A script that writes the text one character at a time, each in its own colour,
// stepping evenly from the start colour to the end colour. The text ends with a CR.
// It uses no snippet id; the component wrapper's label is the text itself.
// The script's string shows the text as typed (ScriptStringFromEscaped); the label is made
// from the quote-escaped text.
std::string GenerateColorFade(const ColorFadeSettings& settings, const SnippetEnv& env);

} // namespace caprello
