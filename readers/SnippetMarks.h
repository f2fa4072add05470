#pragma once
// The fixed marks that tell where a snippet may stand in a page.

#include <string_view>

namespace caprello::reading {

inline constexpr std::string_view kStartSpan = "<!--webbot bot=\"Caprello\" startspan preview=\"";
inline constexpr std::string_view kEndSpan = "<!--webbot bot=\"Caprello\" endspan -->";
inline constexpr std::string_view kOldNavigate = "<!--webbot bot=\"RiruviDada\" preview=\"";
// An old-editor script: the opening lines and the start of a comment line.
inline constexpr std::string_view kOldScript = "<script language=\"JavaScript\">\r<!--\r//";
inline constexpr std::string_view kScriptEnd = "</script>";

} // namespace caprello::reading
