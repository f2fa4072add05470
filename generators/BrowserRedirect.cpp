/*
 * Writes a page script that compares the browser's name and version with fixed rows and jumps to
 * the address of a matching row. The six addresses travel as arguments of the closing browserJump
 * call, so the functions before it are the same for any settings; jumpTo does nothing for a row
 * that holds kNoDestination.
 */
#include "generators/BrowserRedirect.h"

#include "services/Text.h"

namespace caprello {

// Matches at the start only: "4." fits "4.7 [en]", but not "5.0 (X11)".
std::string NetscapeVersionLine(std::string_view version, std::string_view row)
{
    return "if (navigator.appVersion.indexOf(\"" + std::string(version) + "\") == 0) jumpTo(" + std::string(row) + ");";
}

std::string ExplorerVersionLine(std::string_view version, std::string_view row)
{
    return "if (navigator.appVersion.lastIndexOf(\"" + std::string(version) + "\") != -1) jumpTo(" + std::string(row) +
           ");";
}

std::string GenerateBrowserRedirect(const BrowserRedirectSettings& settings, const SnippetEnv& env)
{
    std::string call(kBrowserRedirectCall);
    // This order must stay that of browserJump's parameters, since the script tells the addresses
    // apart by position alone.
    for (const std::string* url :
         {&settings.ns2, &settings.ns3, &settings.ns4, &settings.ie3, &settings.ie4, &settings.ie5}) {
        // Compares addresses of members, not their text, so a later row with the same URL as ns2
        // still gets its comma.
        if (url != &settings.ns2)
            call += ',';
        call += '"' + JsStringText(*url, '"') + '"';
    }
    call += ");";
    const std::string text = ScriptHead() +
                             JoinLines({
                                 "function jumpTo(whereTo)",
                                 "{",
                                 "if (whereTo != \"" + std::string(kNoDestination) + "\")",
                                 "{",
                                 "window.location.href = whereTo;",
                                 "}",
                                 "}",
                                 "function browserJump(NS2,NS3,NS4,IE3,IE4, IE5)",
                                 "{",
                                 "if (navigator.appName == \"Netscape\")",
                                 "{",
                                 NetscapeVersionLine("2.", "NS2"),
                                 NetscapeVersionLine("3.", "NS3"),
                                 NetscapeVersionLine("4.", "NS4"),
                                 "}",
                                 "if (navigator.appName == \"Microsoft Internet Explorer\")",
                                 "{",
                                 ExplorerVersionLine("3.", "IE3"),
                                 ExplorerVersionLine("4.", "IE4"),
                                 ExplorerVersionLine("5.", "IE5"),
                                 "}",
                                 "}",
                                 call,
                             }) +
                             CR + ScriptTail() + CR;
    return WrapComponent("[Browser Redirect]", text, env.oldEditor);
}

} // namespace caprello
