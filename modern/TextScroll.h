#pragma once
#include <string>
#include <string_view>

#include "generators/TextScroll.h"

namespace caprello {

// The modern Text Scroll's effect name.
inline constexpr std::string_view kTextScrollEffect = "text-scroll";

// The start of the field that the text scrolls through, up to its width.
inline constexpr std::string_view kTextScrollField = "<input type=\"text\" readonly=\"readonly\" size=\"";

// The modern form of the Text Scroll: a span (data-delay, data-width) around a read-only
// field of the width that holds the text on one line and is named by the text as typed. Its
// script scrolls the text through the field by grapheme clusters, a step every data-delay
// milliseconds in a window of twice the width, as the classic does, and adds a pause button
// (its texts data-pause and data-play where they are not "Pause" and "Play"); under
// prefers-reduced-motion the text stands still. Without script the field shows the
// text from its start. The width is at least 1.
std::string GenerateModernTextScroll(const TextScrollSettings& settings, const SnippetEnv& env);

} // namespace caprello
