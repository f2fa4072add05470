#include "wizards/JavaScriptRedirect/JavaScriptRedirectForm.h"

#include "generators/JavaScriptRedirect.h"
#include "modern/JavaScriptRedirect.h"
#include "modern/ModernSnippet.h"

namespace caprello {

Outcome JavaScriptRedirectForm::make(const SnippetEnv& env)
{
    if (url.list.currentText().empty())
        return Outcome::Refused(url.list, "Please specify a hyperlink type");
    if (url.box.text.empty()) // blanks count as an address
        return Outcome::Refused(url.box, "Please enter a URL");
    if (IsModern(env))
        return {GenerateModernJavaScriptRedirect({composeUrl(url), txtLinkText.text}, env), std::nullopt};
    return {GenerateJavaScriptRedirect({composeUrl(url)}, env), std::nullopt};
}

} // namespace caprello
