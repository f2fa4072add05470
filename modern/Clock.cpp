#include "modern/Clock.h"

#include "modern/ModernSnippet.h"

namespace caprello {

std::string GenerateModernClock(const ClockSettings& settings, const SnippetEnv& env)
{
    std::string text = "<span" + EffectAttributes(kClockEffect, env.ids.next()) +
                       DataAttribute("hours", settings.clockType == "1" ? "24" : "12") + "></span>";
    text += EffectScript(kClockEffect, env);
    return WrapComponent("[Clock]", text, env.oldEditor);
}

} // namespace caprello
