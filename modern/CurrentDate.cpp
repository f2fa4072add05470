#include "modern/CurrentDate.h"

#include "modern/ModernSnippet.h"
#include "services/Text.h"

namespace caprello {

bool CurrentDateUsesSeparator(std::string_view format)
{
    return format.size() == 1 && format[0] >= '1' && format[0] <= '5';
}

std::string GenerateModernCurrentDate(const CurrentDateSettings& settings, const SnippetEnv& env)
{
    const std::optional<int> number = WholeNumber(settings.format);
    const std::string_view format = number && *number >= 0 && *number < static_cast<int>(kCurrentDateFormats.size())
                                        ? kCurrentDateFormats[*number]
                                        : kCurrentDateFormats[0];
    std::string text = "<span" + EffectAttributes(kCurrentDateEffect, env.ids.next()) + DataAttribute("format", format);
    if (CurrentDateUsesSeparator(settings.format))
        text += DataAttribute("separator", FromQuoteEscaped(settings.separator, '"'));
    text += "></span>";
    text += EffectScript(kCurrentDateEffect, env);
    return WrapComponent("[Current Date]", text, env.oldEditor);
}

} // namespace caprello
