#include "modern/TextLetters.h"

#include "services/Snippet.h"
#include "services/Text.h"

namespace caprello {

namespace {

std::string WithBreaks(std::string markup)
{
    ReplaceAll("&#13;&#10;", "\r\n", markup);
    ReplaceAll("&#13;", "\r", markup);
    return markup;
}

} // namespace

std::string MarkupTextWithBreaks(std::string_view typed)
{
    return WithBreaks(MarkupText(typed));
}

std::string MarkupAttributeTextWithBreaks(std::string_view typed)
{
    return WithBreaks(MarkupAttributeText(typed));
}

std::string HiddenCopyStart()
{
    return "<span style=\"" + std::string(kVisuallyHiddenStyle) + "\">";
}

std::string LetterSpans(std::string_view text, const std::vector<std::string>& letters,
                        const std::vector<std::string>& styles)
{
    std::string markup = HiddenCopyStart() + MarkupTextWithBreaks(text) + "</span><span aria-hidden=\"true\">";
    for (std::size_t i = 0; i < letters.size(); ++i)
        markup +=
            "<span style=\"" + MarkupAttributeText(styles[i]) + "\">" + MarkupTextWithBreaks(letters[i]) + "</span>";
    return markup + "</span>";
}

} // namespace caprello
