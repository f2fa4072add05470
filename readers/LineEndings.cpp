/*
 * Rewrites CR LF pairs and lone LFs as single CRs, recording each joined pair so that positions
 * can be mapped back.
 */
#include "readers/LineEndings.h"

namespace caprello::reading {

CrView LinesAsCr(std::string_view text)
{
    CrView view;
    view.text.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // For "a", CR LF, "b" the recorded position is 1; the b at 2 then maps back to 2 + 1 =
            // 3.
            view.joined.push_back(view.text.size());
            view.text += '\r';
            ++i;
        } else {
            view.text += text[i] == '\n' ? '\r' : text[i];
        }
    }
    return view;
}

} // namespace caprello::reading
