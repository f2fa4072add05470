#pragma once
#include <string>
#include <string_view>

#include "generators/NavigateBackForward.h"

namespace caprello {

// The modern Navigate Back/Forward's effect name.
inline constexpr std::string_view kNavigateBackForwardEffect = "navigate-back-forward";

// The preview label of the modern snippet that holds both directions.
inline constexpr std::string_view kNavigateBothLabel = "[Navigate Back/Forward]";

// The modern form of Navigate Back/Forward: one element whose script makes, for each enabled
// direction, the button that goes one step back or forward, showing the caption
// (data-back-caption, data-forward-caption) or the image (data-back-image, its text
// data-back-alt; data-forward-image, data-forward-alt), back before forward. Captions are taken
// as the classic record holds them (every ' written \'). Empty when neither direction is enabled.
std::string GenerateModernNavigateBackForward(const NavigateBackForwardSettings& settings, const SnippetEnv& env);

} // namespace caprello
