#pragma once
#include <string>
#include <string_view>

#include "services/Snippet.h"

namespace caprello {

// The settings of a Current Date snippet, filled afresh on every OK and Preview.
struct CurrentDateSettings {
    std::string format;    // the format's position in the list, in decimal: "0" to "10"
    std::string separator; // the separator of formats 1 to 5, with every " written as \"; written as HTML text
};

// The call that writes the date, up to its format.
inline constexpr std::string_view kCurrentDateCall = "writeDate(";

// The lines that make the year four digits long in a Netscape and in an Internet Explorer.
inline constexpr std::string_view kNetscapeYearLine = "if (whichYear < 1000) whichYear = whichYear + 1900;";
inline constexpr std::string_view kExplorerYearLine = "if (whichYear < 1000) whichYear = whichYear +1900;";

// A script that writes the visitor's current date where it stands, when the page loads, in
// the chosen format. The editor shows it as "[Current Date]". Uses no snippet id; the text
// ends with a CR after "</script>".
std::string GenerateCurrentDate(const CurrentDateSettings& settings, const SnippetEnv& env);

} // namespace caprello
