/*
 * Prepares text for letter by letter display: line breaks are brought to one form, and the text is
 * written twice, once whole and hidden from sight, once as styled letters hidden from screen
 * readers.
 */
#include "modern/TextLetters.h"

#include "services/Snippet.h"
#include "services/Text.h"

namespace caprello {

std::string LineBreaksAsLf(std::string_view text)
{
    std::string lf;
    lf.reserve(text.size());
    // A CR before LF is dropped, since the LF is copied on the next turn; a lone CR becomes LF.
    // "a\r\nb\rc" gives "a\nb\nc".
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] != '\r')
            lf += text[i];
        else if (i + 1 >= text.size() || text[i + 1] != '\n')
            lf += '\n';
    return lf;
}

std::string HiddenCopyStart()
{
    return "<span style=\"" + std::string(kVisuallyHiddenStyle) + "\">";
}

std::string LetterSpans(std::string_view text, const std::vector<std::string>& letters,
                        const std::vector<std::string>& styles)
{
    std::string markup = HiddenCopyStart() + MarkupText(text) + "</span><span aria-hidden=\"true\">";
    // Reads styles by the index of letters, so it must not be the shorter one.
    for (std::size_t i = 0; i < letters.size(); ++i)
        markup += "<span style=\"" + MarkupAttributeText(styles[i]) + "\">" + MarkupText(letters[i]) + "</span>";
    return markup + "</span>";
}

} // namespace caprello
