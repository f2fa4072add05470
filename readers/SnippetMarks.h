#pragma once
// The fixed marks that tell where a snippet may stand in a page: the generators' own.

#include <string_view>

#include "generators/NavigateBackForward.h"
#include "services/Snippet.h"

namespace caprello::reading {

inline constexpr std::string_view kStartSpan = kComponentStart;
inline constexpr std::string_view kEndSpan = kComponentEnd;
inline constexpr std::string_view kOldNavigate = kOldNavigateStart;
// An old-editor script: the opening lines and the start of a comment line.
inline constexpr std::string_view kOldScript = "<script language=\"JavaScript\">\r<!--\r//";
static_assert(kOldScript.substr(0, kScriptOpen.size()) == kScriptOpen);
inline constexpr std::string_view kScriptEnd = kScriptClose;

} // namespace caprello::reading
