#include "generators/BrowserRedirect.h"

#include "services/Text.h"

namespace caprello {

std::string GenerateBrowserRedirect(const BrowserRedirectSettings& settings, const SnippetEnv& env)
{
    std::string call(kBrowserRedirectCall);
    for (const std::string* url :
         {&settings.ns2, &settings.ns3, &settings.ns4, &settings.ie3, &settings.ie4, &settings.ie5}) {
        if (url != &settings.ns2)
            call += ',';
        call += '"' + JsStringText(*url, '"') + '"';
    }
    call += ");";
    const std::string text = ScriptHead() +
                             JoinLines({
                                 "function jumpTo(whereTo)",
                                 "{",
                                 "if (whereTo != \"**\")",
                                 "{",
                                 "window.location.href = whereTo;",
                                 "}",
                                 "}",
                                 "function browserJump(NS2,NS3,NS4,IE3,IE4, IE5)",
                                 "{",
                                 "if (navigator.appName == \"Netscape\")",
                                 "{",
                                 "if (navigator.appVersion.indexOf(\"2.\") == 0) jumpTo(NS2);",
                                 "if (navigator.appVersion.indexOf(\"3.\") == 0) jumpTo(NS3);",
                                 "if (navigator.appVersion.indexOf(\"4.\") == 0) jumpTo(NS4);",
                                 "}",
                                 "if (navigator.appName == \"Microsoft Internet Explorer\")",
                                 "{",
                                 "if (navigator.appVersion.lastIndexOf(\"3.\") != -1) jumpTo(IE3);",
                                 "if (navigator.appVersion.lastIndexOf(\"4.\") != -1) jumpTo(IE4);",
                                 "if (navigator.appVersion.lastIndexOf(\"5.\") != -1) jumpTo(IE5);",
                                 "}",
                                 "}",
                                 call,
                             }) +
                             CR + ScriptTail() + CR;
    return WrapComponent("[Browser Redirect]", text, env.oldEditor);
}

} // namespace caprello
