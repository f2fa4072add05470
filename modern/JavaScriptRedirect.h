#pragma once
#include <string>
#include <string_view>

#include "generators/JavaScriptRedirect.h"

namespace caprello {

// The modern JavaScript Redirect's effect name.
inline constexpr std::string_view kJavaScriptRedirectEffect = "javascript-redirect";

// The modern form of the JavaScript Redirect: a link to the destination, which its script
// follows at once (in place of the page in the history); without script the reader follows it.
// The link shows its text, or the address itself when there is none.
std::string GenerateModernJavaScriptRedirect(const JavaScriptRedirectSettings& settings, const SnippetEnv& env);

} // namespace caprello
