#pragma once
#include <string>
#include <string_view>

#include "services/Snippet.h"

namespace caprello {

// The one destination of the JavaScript Redirect snippet, as composed from its selector;
// it is written into the script as a JavaScript string (JsStringText).
struct JavaScriptRedirectSettings {
    std::string url;
    std::string linkText = {}; // the modern form's link text (none: the address itself)
};

// The assignment of the address, up to the address.
inline constexpr std::string_view kJavaScriptRedirectStart = "window.location = \"";

// The script that sends every scripting visitor on to the destination. It draws no snippet
// id; every line, the last included, ends with a CR.
std::string GenerateJavaScriptRedirect(const JavaScriptRedirectSettings& settings, const SnippetEnv& env);

} // namespace caprello
