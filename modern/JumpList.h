#pragma once
#include <string>
#include <string_view>

#include "generators/JumpList.h"

namespace caprello {

// The modern Jump List's effect name.
inline constexpr std::string_view kJumpListEffect = "jump-list";

// What stands between two of the modern Jump List's links.
inline constexpr std::string_view kJumpListLinkSeparator = " |\r";

// The modern form of the Jump List: an element holding one link per entry, in list order,
// each with the target frame (none for this window), which the script makes into a drop-down
// list named by the label (data-label), the header first (data-header) when it is on, and
// the control that goes: data-go "button" (data-caption), "image" (data-image, its text
// data-alt) or "change" (a choice made with the pointer, as the classic list jumps on change).
// Without script the links stay. One snippet id per call.
std::string GenerateModernJumpList(const JumpListSettings& settings, const SnippetEnv& env);

} // namespace caprello
