#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "services/Snippet.h"

namespace caprello {

// The Text Scroll snippet's settings.
// The modern form's button texts that its script shows when the snippet names none
// (data-pause, data-play).
inline constexpr std::string_view kTextScrollPause = "Pause";
inline constexpr std::string_view kTextScrollPlay = "Play";

struct TextScrollSettings {
    std::string text;        // the author's text, every " already escaped as \"
    std::int16_t delay = 50; // milliseconds between two steps of the scroll
    std::int16_t width = 15; // the field's width in characters
    // The modern form's: the texts of its button while the text moves and while it stands.
    std::string pauseLabel{kTextScrollPause};
    std::string playLabel{kTextScrollPlay};
};

// The form's name before its snippet id, its text box up to its width, the function's name
// before the id, and the preview label around the text.
inline constexpr std::string_view kTextScrollForm = "CaprelloForm";
inline constexpr std::string_view kTextScrollBox = "<input type=\"text\" name=\"scrolltext\" size=";
inline constexpr std::string_view kTextScrollFunction = "textScroll";
inline constexpr std::string_view kTextScrollLabelStart = "[Text Scroll: '";
inline constexpr std::string_view kTextScrollLabelEnd = "']";

// A one-line form field in which the text scrolls from right to left. One snippet id per
// call; the component wrapper unless the old editor is connected. No CR after the end.
// The script's string shows the text as typed (ScriptStringFromEscaped) on one line; the
// label is made from the quote-escaped text.
std::string GenerateTextScroll(const TextScrollSettings& settings, const SnippetEnv& env);

// The text scrolls through a one-line field, which would drop a line break: each one
// (CR LF, CR or LF) is written as a space.
std::string TextOnOneLine(std::string text);

} // namespace caprello
