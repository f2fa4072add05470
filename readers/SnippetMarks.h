#pragma once
// The fixed marks that tell where a snippet may stand in a page: the generators' own.

#include <cstddef>
#include <string_view>

#include "generators/NavigateBackForward.h"
#include "modern/ModernSnippet.h"
#include "services/Snippet.h"

namespace caprello::reading {

inline constexpr std::string_view kStartSpan = kComponentStart;
inline constexpr std::string_view kEndSpan = kComponentEnd;
inline constexpr std::string_view kOldNavigate = kOldNavigateStart;
// An old-editor script: the opening lines and the start of a comment line.
inline constexpr std::string_view kOldScript = "<script language=\"JavaScript\">\r<!--\r//";
static_assert(kOldScript.substr(0, kScriptOpen.size()) == kScriptOpen);
inline constexpr std::string_view kScriptEnd = kScriptClose;
// A modern snippet's root element: its first attribute names the effect, its second the id.
inline constexpr std::string_view kModernEffect = kEffectAttribute;
inline constexpr std::string_view kModernId = "\" data-caprello-id=\"";
// How a modern snippet's inline script opens, on the line after its markup.
inline constexpr std::string_view kModernScriptOpen = "<script>//<![CDATA[";
// The longest tag name a root element is looked for with, from its first attribute back.
inline constexpr std::size_t kLongestRootTag = 16;

} // namespace caprello::reading
