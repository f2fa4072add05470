#pragma once
#include <string>
#include <string_view>

#include "generators/NavigateBackForward.h"

namespace caprello {

// The modern Navigate Back/Forward's effect name.
inline constexpr std::string_view kNavigateBackForwardEffect = "navigate-back-forward";

// The modern form of Navigate Back/Forward: for each enabled direction an element whose
// script makes the button that goes one step back (data-direction "back") or forward
// ("forward"), showing the caption (data-caption) or the image (data-image, its text
// data-alt), each in its own component as the classic form writes them; both directions
// stand in a paragraph each. Captions are taken as the classic record holds them (every '
// written \'). Empty when neither direction is enabled.
std::string GenerateModernNavigateBackForward(const NavigateBackForwardSettings& settings, const SnippetEnv& env);

} // namespace caprello
