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

bool TagCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool EffectCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

// Where the start tag of a modern root element begins whose effect attribute stands at `at`
// (`<TAG data-caprello="EFFECT" data-caprello-id="`), or the text's size.
std::size_t RootStart(std::string_view text, std::size_t at)
{
    std::size_t tag = at;
    while (tag > 0 && at - tag < kLongestRootTag && TagCharacter(text[tag - 1]))
        --tag;
    if (tag == at || tag == 0 || text[tag - 1] != '<')
        return text.size();
    std::size_t effect = at + kModernEffect.size();
    while (effect < text.size() && EffectCharacter(text[effect]))
        ++effect;
    if (effect == at + kModernEffect.size() || text.compare(effect, kModernId.size(), kModernId) != 0)
        return text.size();
    return tag - 1;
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
    // Where a wrapper's label ends: a root element there is the wrapper's.
    std::vector<std::size_t> wrappedRoots;
    NextOccurrence labelEnd(text, kComponentLabelEnd);
    for (const Anchor& anchor : anchors)
        if (anchor.kind == Anchor::Kind::Wrapped)
            if (const std::size_t end = labelEnd.at(anchor.pos + kStartSpan.size()); end < text.size())
                wrappedRoots.push_back(end + kComponentLabelEnd.size());
    for (std::size_t at = Find(text, kModernEffect, 0); at < text.size();
         at = Find(text, kModernEffect, at + kModernEffect.size())) {
        const std::size_t root = RootStart(text, at);
        if (root < text.size() && !std::binary_search(wrappedRoots.begin(), wrappedRoots.end(), root))
            anchors.push_back({root, Anchor::Kind::Modern});
    }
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
    // A step back leaves pos_ and line_ as they are. In "a\nb\nc", of(4) gives 3; of(2) then takes
    // off the one break between and gives 2.
    if (pos < pos_)
        return line_ - std::count(text_.begin() + pos, text_.begin() + pos_, '\n');
    line_ += std::count(text_.begin() + pos_, text_.begin() + pos, '\n');
    pos_ = pos;
    return line_;
}

} // namespace caprello::reading
