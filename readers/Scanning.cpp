#include "readers/Scanning.h"

#include <algorithm>

#include "readers/SnippetMarks.h"

namespace caprello::reading {

namespace {

// Where the piece next stands from `from` on, or the text's end.
std::size_t Find(std::string_view text, std::string_view piece, std::size_t from)
{
    if (from > text.size())
        return text.size();
    const std::size_t hit = text.find(piece, from);
    return hit == std::string_view::npos ? text.size() : hit;
}

} // namespace

std::vector<Anchor> FindAnchors(std::string_view text)
{
    static constexpr std::pair<std::string_view, Anchor::Kind> kinds[] = {
        {kStartSpan, Anchor::Kind::Wrapped},
        {kOldNavigate, Anchor::Kind::OldNavigate},
        {kOldScript, Anchor::Kind::OldScript},
    };
    std::vector<Anchor> anchors;
    for (auto [mark, kind] : kinds)
        for (std::size_t at = Find(text, mark, 0); at < text.size(); at = Find(text, mark, at + mark.size()))
            anchors.push_back({at, kind});
    std::sort(anchors.begin(), anchors.end(), [](const Anchor& a, const Anchor& b) { return a.pos < b.pos; });
    return anchors;
}

std::size_t NextOccurrence::at(std::size_t pos)
{
    // The last answer holds while no occurrence can lie between it and pos.
    if (searched_ && pos >= from_ && found_ >= pos)
        return found_;
    from_ = pos;
    found_ = Find(text_, piece_, pos);
    searched_ = true;
    return found_;
}

std::size_t LineNumbers::of(std::size_t pos)
{
    pos = std::min(pos, text_.size());
    if (pos < pos_)
        return line_ - std::count(text_.begin() + pos, text_.begin() + pos_, '\n');
    line_ += std::count(text_.begin() + pos_, text_.begin() + pos, '\n');
    pos_ = pos;
    return line_;
}

} // namespace caprello::reading
