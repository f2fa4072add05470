#include "generators/JavaScriptRedirect.h"

#include "services/Text.h"

namespace caprello {

std::string GenerateJavaScriptRedirect(const JavaScriptRedirectSettings& settings, const SnippetEnv& env)
{
    // The assignment has no semicolon.
    const std::string text = ScriptHead() + std::string(kJavaScriptRedirectStart) + JsStringText(settings.url, '"') +
                             "\"" + CR + ScriptTail() + CR;
    return WrapComponent("[JavaScript Redirect]", text, env.oldEditor);
}

} // namespace caprello
