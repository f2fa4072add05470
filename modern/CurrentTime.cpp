/*
 * Puts the settings into the attributes of one empty span, adds the effect's script after it and
 * hands both to WrapComponent with the label.
 */
#include "modern/CurrentTime.h"

#include "modern/ModernSnippet.h"
#include "services/Text.h"

namespace caprello {

std::string GenerateModernCurrentTime(const CurrentTimeSettings& settings, const SnippetEnv& env)
{
    // Only a format of "1" gives data-hours "24"; every other format gives "12".
    std::string text = "<span" + EffectAttributes(kCurrentTimeEffect, env.ids.next()) +
                       DataAttribute("hours", settings.format == "1" ? "24" : "12") +
                       DataAttribute("separator", FromQuoteEscaped(settings.separator, '"')) + "></span>";
    text += EffectScript(kCurrentTimeEffect, env);
    return WrapComponent("[Current Time]", text, env.oldEditor);
}

} // namespace caprello
