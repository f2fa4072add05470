/*
 * Places the destination in a single script assignment to window.location, which runs as soon as
 * the browser reaches it, and wraps it under a fixed label.
 */
#include "generators/JavaScriptRedirect.h"

namespace caprello {

std::string GenerateJavaScriptRedirect(const JavaScriptRedirectSettings& settings, const SnippetEnv& env)
{
    // The assignment has no semicolon.
    const std::string text = ScriptHead() + "window.location = \"" + settings.url + "\"" + CR + ScriptTail() + CR;
    return WrapComponent("[JavaScript Redirect]", text, env.oldEditor);
}

} // namespace caprello
