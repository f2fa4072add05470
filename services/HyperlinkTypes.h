#pragma once
// The hyperlink type selector: a list of scheme prefixes paired with a URL box.

#include <array>
#include <string>
#include <string_view>

namespace caprello {

// The items of every "Hyperlink Type:" list, in their fixed order.
inline constexpr std::array<std::string_view, 10> kHyperlinkTypes = {
    "http://", "mailto:", "(none)", "ftp://", "file://", "https://", "news://", "telnet://", "gopher://", "wais://",
};
inline constexpr int kHttpType = 0;
inline constexpr int kNoneType = 2; // "(none)": the box holds the whole address

// True when the text begins with one of the nine prefixes (exact case, no blanks skipped).
bool DetectUrlPrefix(std::string_view text);

// The URL of one selector: the list's prefix directly followed by the box's text, or the
// text alone when the list shows "(none)". With trim, blanks (character 32 only) around the
// text are removed first.
std::string ComposeUrl(std::string_view listText, std::string_view boxText, bool trim);

} // namespace caprello
