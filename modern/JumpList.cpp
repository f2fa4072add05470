/*
 * Gathers the list's settings as data attributes on a span, fills the span with one plain link per
 * entry, and adds the script that reads them.
 */
#include "modern/JumpList.h"

#include "modern/ModernSnippet.h"
#include "services/Text.h"

namespace caprello {

std::string GenerateModernJumpList(const JumpListSettings& settings, const SnippetEnv& env)
{
    std::string text =
        "<span" + EffectAttributes(kJumpListEffect, env.ids.next()) + DataAttribute("label", settings.label);
    // The flag alone decides: a header that is on but empty still writes data-header="".
    if (settings.headerFlag)
        text += DataAttribute("header", settings.headerText);
    // A caption wins over an image, and the image address is not written then; with neither, the
    // choice itself jumps.
    if (!settings.caption.empty())
        text += DataAttribute("go", "button") + DataAttribute("caption", settings.caption);
    else if (!settings.imageUrl.empty())
        text += DataAttribute("go", "image") + DataAttribute("image", settings.imageUrl) +
                DataAttribute("alt", settings.altText);
    else
        text += DataAttribute("go", "change");
    text += ">";
    // Built once with its leading blank, so that an empty target leaves no attribute at all in the
    // links.
    const std::string target =
        settings.targetFrame.empty() ? std::string() : " target=\"" + MarkupAttributeText(settings.targetFrame) + "\"";
    // The count comes from names, so urls must hold at least as many entries.
    for (std::size_t i = 0; i < settings.names.size(); ++i) {
        if (i > 0)
            text += kJumpListLinkSeparator;
        text += "<a href=\"" + MarkupAttributeText(settings.urls[i]) + "\"" + target + ">" +
                MarkupText(settings.names[i]) + "</a>";
    }
    text += "</span>";
    text += EffectScript(kJumpListEffect, env);
    return WrapComponent("[Jump List Code (will not appear in browser)]", text, env.oldEditor);
}

} // namespace caprello
