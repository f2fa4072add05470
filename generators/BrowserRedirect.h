#pragma once
#include <string>
#include <string_view>

#include "services/Snippet.h"

namespace caprello {

// The six destinations of the Browser Redirect snippet, one per browser row. A row without
// destination holds "**", which the script skips. Each destination is written into the
// script as a JavaScript string (JsStringText).
struct BrowserRedirectSettings {
    std::string ns2, ns3, ns4; // Netscape 2, 3, 4
    std::string ie3, ie4, ie5; // Internet Explorer 3, 4, 5
};

// The call that jumps, up to its first address.
inline constexpr std::string_view kBrowserRedirectCall = "browserJump(";

// The destination of a row that stays on the page.
inline constexpr std::string_view kNoDestination = "**";

// The line that sends a Netscape of a version ("2.") to its row's destination ("NS2"), and
// the one that sends an Internet Explorer.
std::string NetscapeVersionLine(std::string_view version, std::string_view row);
std::string ExplorerVersionLine(std::string_view version, std::string_view row);

// The script that sends the visitor on according to the browser's name and version: a
// Netscape goes to the row of the version its version string begins with (a current
// browser, which also calls itself Netscape, begins with "5.0" and stays). It draws
// no snippet id; every line, the last included, ends with a CR.
std::string GenerateBrowserRedirect(const BrowserRedirectSettings& settings, const SnippetEnv& env);

} // namespace caprello
