/*
 * Writes a link and then the effect's script, with the address escaped for a quoted attribute and
 * the shown text escaped for the markup.
 */
#include "modern/JavaScriptRedirect.h"

#include "modern/ModernSnippet.h"
#include "services/Text.h"

namespace caprello {

std::string GenerateModernJavaScriptRedirect(const JavaScriptRedirectSettings& settings, const SnippetEnv& env)
{
    // With no link text the address is written twice, once through each of the two escaping
    // functions.
    const std::string& text = settings.linkText.empty() ? settings.url : settings.linkText;
    std::string snippet = "<a" + EffectAttributes(kJavaScriptRedirectEffect, env.ids.next()) + " href=\"" +
                          MarkupAttributeText(settings.url) + "\">" + MarkupText(text) + "</a>";
    snippet += EffectScript(kJavaScriptRedirectEffect, env);
    return WrapComponent("[JavaScript Redirect]", snippet, env.oldEditor);
}

} // namespace caprello
