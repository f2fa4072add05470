#pragma once
#include <string>
#include <string_view>

#include "services/Snippet.h"

namespace caprello {

// The settings of a Wavy Text snippet, filled afresh on every OK and Preview.
struct WavyTextSettings {
    std::string text;  // the author's text with every " written as \"
    std::string style; // the size pattern in decimal: "0" Wavy, "1" Fat Middle, "2" Skinny Middle
};

// The call that writes the text, up to the text.
inline constexpr std::string_view kWavyTextCall = "goText(\"-->";

// A script that writes the text when the page loads, one FONT element per character, each
// character's size following the style's pattern along the text. The label shown by the
// editor is the text itself. Uses no snippet id; the text ends with a CR after "</script>".
// The script's string shows the text as typed (ScriptStringFromEscaped); the label is made
// from the quote-escaped text.
std::string GenerateWavyText(const WavyTextSettings& settings, const SnippetEnv& env);

} // namespace caprello
