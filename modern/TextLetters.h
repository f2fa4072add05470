#pragma once
// A text shown one letter (grapheme cluster) at a time, each letter with a style of its own,
// as the colour fades and the Wavy Text write it in the modern form: the whole text once for
// screen readers (visually hidden, so that it is read as one text), then the letters, hidden
// from screen readers. Pure markup: the text shows without script.

#include <string>
#include <string_view>
#include <vector>

namespace caprello {

// The style that keeps the screen readers' copy of the text out of sight.
inline constexpr std::string_view kVisuallyHiddenStyle =
    "position:absolute;width:1px;height:1px;margin:-1px;"
    "padding:0;border:0;overflow:hidden;clip:rect(0 0 0 0);"
    "white-space:nowrap";

// The text with each line break (CR LF, a lone CR) written as LF: the markup writes every line
// break as one reference, so the preview label and everything else take the text so too, and
// the snippet reads back as written.
std::string LineBreaksAsLf(std::string_view text);

// The start tag of the screen readers' copy.
std::string HiddenCopyStart();

// `<span style="HIDDEN">TEXT</span><span aria-hidden="true">` and a
// `<span style="STYLE">LETTER</span>` for each letter with its style, then `</span>`; every
// text escaped for the markup (MarkupText). letters and styles are of the same length.
std::string LetterSpans(std::string_view text, const std::vector<std::string>& letters,
                        const std::vector<std::string>& styles);

} // namespace caprello
