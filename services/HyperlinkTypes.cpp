/*
 * Recognises the listed URL prefixes at the start of a text and joins a selector's list item with
 * its box text. Both treat the "(none)" item as no prefix at all.
 */
#include "services/HyperlinkTypes.h"

namespace caprello {

bool DetectUrlPrefix(std::string_view text)
{
    for (std::string_view prefix : kHyperlinkTypes)
        if (prefix != kHyperlinkTypes[kNoneType] && text.substr(0, prefix.size()) == prefix)
            return true;
    return false;
}

std::string ComposeUrl(std::string_view listText, std::string_view boxText, bool trim)
{
    if (trim) {
        std::size_t first = boxText.find_first_not_of(' ');
        // A box of nothing but blanks becomes empty, which avoids taking a substring from a
        // position that was not found.
        boxText = first == std::string_view::npos ? std::string_view()
                                                  : boxText.substr(first, boxText.find_last_not_of(' ') - first + 1);
    }
    if (listText == kHyperlinkTypes[kNoneType])
        return std::string(boxText);
    return std::string(listText) + std::string(boxText);
}

} // namespace caprello
