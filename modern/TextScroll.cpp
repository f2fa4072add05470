/*
 * Writes a span of settings around a read-only field, followed by the script that scrolls it. The
 * text is kept in two forms: the quote-escaped one feeds the preview label, the unescaped one the
 * field.
 */
#include "modern/TextScroll.h"

#include "modern/ModernSnippet.h"
#include "modern/TextLetters.h"
#include "services/Text.h"

namespace caprello {

namespace {

// The button's texts where they are not the English ones the script shows without them.
std::string ButtonLabels(const TextScrollSettings& s)
{
    std::string attributes;
    // Each label is compared on its own, so a changed pause text alone writes data-pause and no
    // data-play.
    if (s.pauseLabel != kTextScrollPause)
        attributes += DataAttribute("pause", s.pauseLabel);
    if (s.playLabel != kTextScrollPlay)
        attributes += DataAttribute("play", s.playLabel);
    return attributes;
}

} // namespace

std::string GenerateModernTextScroll(const TextScrollSettings& given, const SnippetEnv& env)
{
    // Works on a copy so that the label and the field both start from the text with LF line
    // breaks.
    TextScrollSettings s = given;
    s.text = LineBreaksAsLf(s.text);
    const std::string typed = FromQuoteEscaped(s.text, '"');
    const std::string width = std::to_string(s.width);
    // The width goes out twice, as data-width for the script and as the field's size. The value
    // holds the text on one line, while aria-label keeps it as typed, line breaks included.
    const std::string text = "<span" + EffectAttributes(kTextScrollEffect, env.ids.next()) +
                             DataAttribute("delay", std::to_string(s.delay)) + DataAttribute("width", width) +
                             ButtonLabels(s) + ">" + std::string(kTextScrollField) + width + "\" value=\"" +
                             MarkupAttributeText(TextOnOneLine(typed)) + "\" aria-label=\"" +
                             MarkupAttributeText(typed) + "\" /></span>" + EffectScript(kTextScrollEffect, env);
    return WrapComponent(std::string(kTextScrollLabelStart) + LabelFromEscaped(s.text) +
                             std::string(kTextScrollLabelEnd),
                         text, env.oldEditor);
}

} // namespace caprello
