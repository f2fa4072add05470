#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "services/Snippet.h"

namespace caprello {

// The Status Text snippet's settings.
struct StatusTextSettings {
    std::string text;        // the author's text, every " already escaped as \"
    std::int16_t delay = 50; // milliseconds between two steps of the scroll
};

// The function's name, and the preview label around the text.
inline constexpr std::string_view kStatusTextFunction = "statusTextScroll";
inline constexpr std::string_view kStatusTextLabelStart = "[Status Text: '";
inline constexpr std::string_view kStatusTextLabelEnd = "']";

// A script that scrolls the text from right to left through the browser's status bar, in
// a window of 100 characters. Its names are fixed (no snippet id); every line, the last
// included, ends with a CR; the component wrapper unless the old editor is connected.
// The script's string shows the text as typed (ScriptStringFromEscaped); the label is made
// from the quote-escaped text.
std::string GenerateStatusText(const StatusTextSettings& settings, const SnippetEnv& env);

} // namespace caprello
