#include "modern/TextScroll.h"

#include "modern/ModernSnippet.h"
#include "modern/TextLetters.h"
#include "services/Text.h"

namespace caprello {

std::string GenerateModernTextScroll(const TextScrollSettings& given, const SnippetEnv& env)
{
    TextScrollSettings s = given;
    s.text = LineBreaksAsLf(s.text);
    const std::string typed = FromQuoteEscaped(s.text, '"');
    const std::string width = std::to_string(s.width);
    const std::string text = "<span" + EffectAttributes(kTextScrollEffect, env.ids.next()) +
                             DataAttribute("delay", std::to_string(s.delay)) + DataAttribute("width", width) + ">" +
                             std::string(kTextScrollField) + width + "\" value=\"" +
                             MarkupAttributeText(TextOnOneLine(typed)) + "\" aria-label=\"" +
                             MarkupAttributeText(typed) + "\" /></span>" + EffectScript(kTextScrollEffect, env);
    return WrapComponent(std::string(kTextScrollLabelStart) + LabelFromEscaped(s.text) +
                             std::string(kTextScrollLabelEnd),
                         text, env.oldEditor);
}

} // namespace caprello
