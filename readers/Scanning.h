#pragma once
// Finding the places in a page where snippets may stand, each byte looked at a bounded
// number of times however the page is made.

#include <cstddef>
#include <string_view>
#include <vector>

namespace caprello::reading {

// A place where a snippet may begin: the component wrapper, the oldest editor's Navigate
// Back/Forward comment or script, or the root element of a modern snippet written for the
// oldest editor (a start tag `<TAG data-caprello="EFFECT" data-caprello-id=`).
struct Anchor {
    std::size_t pos = 0;
    enum class Kind { Wrapped, OldNavigate, OldScript, Modern } kind = Kind::Wrapped;
};

// Every anchor of the text, in order. The root element that stands right after a wrapper's
// label is the wrapper's, not an anchor of its own.
std::vector<Anchor> FindAnchors(std::string_view text);

// The first occurrence of a fixed piece at or after a position. Asked at growing
// positions, it looks at each byte of the text about once in all.
class NextOccurrence {
public:
    NextOccurrence(std::string_view text, std::string_view piece) : text_(text), piece_(piece) {}

    // The position, or the text's size when there is none.
    std::size_t at(std::size_t pos);

private:
    std::string_view text_, piece_;
    std::size_t from_ = 0, found_ = 0;
    bool searched_ = false;
};

// The line (from 1) of each position, by the LF line breaks before it. Asked at growing
// positions (or a little behind the last), it counts each byte about once in all.
class LineNumbers {
public:
    explicit LineNumbers(std::string_view text) : text_(text) {}
    std::size_t of(std::size_t pos);

private:
    std::string_view text_;
    std::size_t pos_ = 0, line_ = 1;
};

} // namespace caprello::reading
