#pragma once
#include <string>
#include <string_view>

#include "services/Snippet.h"

namespace caprello {

// The settings of the Advanced Color Fade wizard, filled afresh on every OK and Preview.
struct AdvancedColorFadeSettings {
    std::string text;      // the author's text with every " escaped as \"
    std::string redMethod; // method numbers 0 to 7 (the `nextColor` methods), decimal
    std::string greenMethod;
    std::string blueMethod;
    std::string brightness;             // "200" on a light background, "80" on a dark one
    std::string background = "#FFFFFF"; // the page's background, #RRGGBB: only the modern form's contrast check
};

// The call that writes the text, up to the text.
inline constexpr std::string_view kAdvancedColorFadeCall = "colorCycle(\"-->";

// A script that writes the text one character at a time, each channel of each character's
// colour computed by its own method along the text. The text ends with a CR. It uses no
// snippet id; the component wrapper's label is the text itself.
// The script's string shows the text as typed (ScriptStringFromEscaped); the label is made
// from the quote-escaped text.
std::string GenerateAdvancedColorFade(const AdvancedColorFadeSettings& settings, const SnippetEnv& env);

} // namespace caprello
