#include "modern/NavigateBackForward.h"

#include "modern/ModernSnippet.h"
#include "services/Text.h"

namespace caprello {

namespace {

std::string Direction(std::string_view direction, const std::string& escapedCaption, const std::string& imageUrl,
                      const std::string& altText, const SnippetEnv& env)
{
    std::string text =
        "<span" + EffectAttributes(kNavigateBackForwardEffect, env.ids.next()) + DataAttribute("direction", direction);
    if (escapedCaption.empty())
        text += DataAttribute("image", imageUrl) + DataAttribute("alt", altText);
    else
        text += DataAttribute("caption", FromQuoteEscaped(escapedCaption, '\''));
    text += "></span>";
    text += EffectScript(kNavigateBackForwardEffect, env);
    return WrapComponent(direction == "back" ? kNavigateBackLabel : kNavigateForwardLabel, text, env.oldEditor);
}

} // namespace

std::string GenerateModernNavigateBackForward(const NavigateBackForwardSettings& settings, const SnippetEnv& env)
{
    std::string back, forward;
    if (settings.backEnabled)
        back = Direction("back", settings.backCaption, settings.backImageUrl, settings.backAltText, env);
    if (settings.forwardEnabled)
        forward = Direction("forward", settings.forwardCaption, settings.forwardImageUrl, settings.forwardAltText, env);
    if (!back.empty() && !forward.empty())
        return "<p>" + back + "</p>" + CR + "<p>" + forward + "</p>";
    return back + forward;
}

} // namespace caprello
