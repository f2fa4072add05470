/*
 * Gathers the enabled directions as attributes of a single empty span, adds the script that makes
 * the buttons from them, and picks the label by which directions are on. Direction writes the
 * attributes for both, the direction's name serving as their prefix.
 */
#include "modern/NavigateBackForward.h"

#include "modern/ModernSnippet.h"
#include "services/Text.h"

namespace caprello {

namespace {

// The attributes of one direction: its caption, or its image and the image's text.
std::string Direction(std::string_view direction, const std::string& escapedCaption, const std::string& imageUrl,
                      const std::string& altText)
{
    const std::string d(direction);
    // A caption wins over an image. It is unescaped first because the record holds it with each '
    // as \'. With no caption both image attributes are written, even when empty.
    if (!escapedCaption.empty())
        return DataAttribute(d + "-caption", FromQuoteEscaped(escapedCaption, '\''));
    return DataAttribute(d + "-image", imageUrl) + DataAttribute(d + "-alt", altText);
}

} // namespace

std::string GenerateModernNavigateBackForward(const NavigateBackForwardSettings& settings, const SnippetEnv& env)
{
    // Returning before env.ids.next() takes no id for an empty result, and the choice of label
    // below can rely on at least one direction being on.
    if (!settings.backEnabled && !settings.forwardEnabled)
        return {};
    std::string text = "<span" + EffectAttributes(kNavigateBackForwardEffect, env.ids.next());
    if (settings.backEnabled)
        text += Direction("back", settings.backCaption, settings.backImageUrl, settings.backAltText);
    if (settings.forwardEnabled)
        text += Direction("forward", settings.forwardCaption, settings.forwardImageUrl, settings.forwardAltText);
    text += "></span>";
    text += EffectScript(kNavigateBackForwardEffect, env);
    // With forward off, back must be the one that is on, and the other way round.
    const std::string_view label = !settings.forwardEnabled ? kNavigateBackLabel
                                   : !settings.backEnabled  ? kNavigateForwardLabel
                                                            : kNavigateBothLabel;
    return WrapComponent(label, text, env.oldEditor);
}

} // namespace caprello
