#include "generators/PopUpWindow.h"

#include "services/Text.h"

namespace caprello {

namespace {

constexpr std::string_view kLabel = "[Pop-Up Window Code (will not appear in browser)]";

// One window feature as "name=value".
std::string Feature(std::string_view name, std::string_view value)
{
    return std::string(name) + "=" + JsStringText(value, '"');
}

std::string Flag(char flag)
{
    // Parentheses matter here: they give one copy of the character, whereas braces would make a
    // string of two characters, the first with code 1.
    return std::string(1, flag);
}

} // namespace

std::string GeneratePopUpWindow(const PopUpWindowSettings& s, const SnippetEnv& env)
{
    const std::string& name = s.windowName;
    const std::string opener = std::string(kPopUpOpener) + name;
    const std::string features =
        Feature("toolbar", Flag(s.toolbar)) + "," + Feature("location", Flag(s.location)) + "," +
        Feature("directories", Flag(s.directories)) + "," + Feature("status", Flag(s.status)) + "," +
        Feature("menubar", Flag(s.menubar)) + "," + Feature("scrollbars", Flag(s.scrollbars)) + "," +
        Feature("resizable", Flag(s.resizable)) + "," + Feature("width", s.width) + "," + Feature("height", s.height) +
        "," + Feature("top", s.top) + "," + Feature("left", s.left);

    // The script head and the function, every line followed by a CR; the script stays open.
    std::string script = ScriptHead();
    script += JoinLines({
        "function " + opener + "()",
        "{",
        "w" + name + " = window.open(\"" + JsStringText(s.url, '"') + "\",\"" + name + "\",\"" + features + "\");",
        "}",
        "// -->",
    });
    script += CR;

    switch (s.activation) {
    case PopUpActivation::Image:
        return WrapComponent(kLabel, script + "</script>", env.oldEditor) + std::string(kPopUpLinkStart) + opener +
               "()\"><img src=\"" + HtmlAttributeText(s.imageUrl) + std::string(kPopUpImageEnd) + CR;
    case PopUpActivation::Button: {
        const std::string button = std::string(kPopUpButtonStart) + HtmlAttributeText(s.caption) + "\" onClick=\"" +
                                   opener + "()\">" + CR + "</form>";
        if (env.oldEditor)
            return "<form>" + script + "</script>" + button;
        return WrapComponent(kLabel, script + "</script>", false) + "<form>" + button;
    }
    case PopUpActivation::OnLoad: break;
    }
    script += JoinLines({"<!--", opener + "();", "// -->", "</script>"});
    script += CR;
    return WrapComponent(kLabel, script, env.oldEditor);
}

} // namespace caprello
