/*
 * Writes a link inside a span, with the window's features packed into one attribute, and the
 * script after it. The link works by its address and target alone; the script reads the activation
 * and features from the span. The id comes from the window's name, not from env.ids as in the
 * other snippets.
 */
#include "modern/PopUpWindow.h"

#include <algorithm>

#include "modern/ModernSnippet.h"
#include "services/Text.h"

namespace caprello {

std::string PopUpFeatures(const PopUpWindowSettings& s)
{
    // Each flag brings its own trailing comma, as in "toolbar=1,location=0,", so width can follow
    // resizable directly.
    auto flag = [](std::string_view name, char value) { return std::string(name) + "=" + std::string(1, value) + ","; };
    return flag("toolbar", s.toolbar) + flag("location", s.location) + flag("directories", s.directories) +
           flag("status", s.status) + flag("menubar", s.menubar) + flag("scrollbars", s.scrollbars) +
           flag("resizable", s.resizable) + "width=" + s.width + ",height=" + s.height + ",top=" + s.top +
           ",left=" + s.left;
}

std::string GenerateModernPopUpWindow(const PopUpWindowSettings& settings, const SnippetEnv& env)
{
    const std::string& name = settings.windowName;
    // The id is what follows as many characters as kPopUpWindowName has; the prefix itself is not
    // compared. Without the min, substr would throw for a shorter name; with it the id is empty.
    const std::string id = name.substr(std::min(name.size(), kPopUpWindowName.size()));
    // Every activation other than Button is written as an image.
    const bool image = settings.activation != PopUpActivation::Button;
    std::string text =
        "<span" + EffectAttributes(kPopUpWindowEffect, id) + DataAttribute("activation", image ? "image" : "button") +
        DataAttribute("features", PopUpFeatures(settings)) + "><a href=\"" + MarkupAttributeText(settings.url) +
        "\" target=\"" + MarkupAttributeText(name) + "\" rel=\"noopener\">";
    if (image)
        text += "<img src=\"" + MarkupAttributeText(settings.imageUrl) + "\" alt=\"" +
                MarkupAttributeText(settings.altText) + "\" />";
    else
        text += MarkupText(settings.caption);
    text += "</a></span>";
    text += EffectScript(kPopUpWindowEffect, env);
    return WrapComponent("[Pop-Up Window Code (will not appear in browser)]", text, env.oldEditor);
}

} // namespace caprello
