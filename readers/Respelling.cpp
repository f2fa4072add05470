/*
 * Compares generated text with page text by moving two positions side by side, one in each. Where
 * the two may differ, a whole piece is stepped over on both sides at once: a generator comment
 * line, one character of the label, or a pair of spellings from the caller or from the table kept
 * here. Whatever is left must agree character by character, and the first difference ends the
 * comparison with no result. Neither position goes back, so a pair once taken stays taken.
 */
#include "readers/Respelling.h"

#include <span>

#include "generators/BrowserRedirect.h"
#include "generators/CurrentDate.h"
#include "generators/JumpList.h"
#include "readers/SnippetMarks.h"
#include "readers/TextCursor.h"
#include "services/Snippet.h"

namespace caprello::reading {

namespace {

// Earlier forms of template lines, each beside today's.
const std::vector<Spelling>& LineSpellings()
{
    // Built on the first call and kept for later ones. The order within a pair does not matter,
    // since MatchAt tries both directions.
    static const std::vector<Spelling> spellings = [] {
        std::vector<Spelling> list;
        const std::pair<const char*, const char*> versions[] = {
            {"2.", "NS2"}, {"3.", "NS3"}, {"4.", "NS4"}, {"3.", "IE3"}, {"4.", "IE4"}, {"5.", "IE5"},
        };
        for (auto [version, row] : versions)
            list.push_back({NetscapeVersionLine(version, row), ExplorerVersionLine(version, row)});
        list.push_back({std::string(kJumpListHeaderStart), "<option selected>"});
        list.push_back({std::string(kNetscapeYearLine), "if (whichYear <= 99) whichYear = whichYear + 1900;"});
        list.push_back({std::string(kExplorerYearLine), "whichYear = whichYear +1900;"});
        return list;
    }();
    return spellings;
}
} // namespace

std::optional<std::size_t> MatchAt(std::string_view generated, std::string_view text, std::size_t at,
                                   const std::vector<Spelling>& extra)
{
    static const std::string comment = GeneratorComment();
    // The wrapper's label is the same in every form: its text is never respelled.
    std::size_t labelEnd = 0;
    if (StartsWithAt(generated, 0, kStartSpan))
        labelEnd = generated.find(kComponentLabelEnd);
    std::size_t i = 0, j = at;
    while (i < generated.size()) {
        const bool lineStart = i == 0 || generated[i - 1] == CR;
        if (lineStart && StartsWithAt(generated, i, comment)) {
            // A line that closes the script's HTML comment also starts with two slashes; it must
            // not pass for a generator line.
            if (!StartsWithAt(text, j, "//") || StartsWithAt(text, j, kScriptCommentEnd) ||
                StartsWithAt(text, j, "//-->"))
                return std::nullopt;
            const std::size_t lineEnd = text.find_first_of("\r\n", j);
            if (lineEnd == std::string_view::npos)
                return std::nullopt;
            // The two positions move by different lengths here, so the wording of the page's line
            // has no influence.
            i += comment.size();
            j = lineEnd;
            continue;
        }
        // The label once held > as it is.
        if (i < labelEnd && StartsWithAt(generated, i, "&gt;") && j < text.size() && text[j] == '>') {
            // Four generated characters stand against a single one in the page.
            i += 4;
            ++j;
            continue;
        }
        bool respelled = false;
        auto tryPair = [&](std::string_view mine, std::string_view theirs) {
            // A pair of equal spellings is left to the plain comparison below.
            if (mine != theirs && StartsWithAt(generated, i, mine) && StartsWithAt(text, j, theirs)) {
                i += mine.size();
                j += theirs.size();
                respelled = true;
            }
        };
        // The caller's pairs come into play once the label is passed, and before the line
        // spellings.
        for (const Spelling& s : i > labelEnd ? extra : std::span<const Spelling>()) {
            tryPair(s.a, s.b);
            if (!respelled)
                tryPair(s.b, s.a);
            if (respelled)
                break;
        }
        if (!respelled && lineStart) {
            for (const Spelling& s : LineSpellings()) {
                tryPair(s.a, s.b);
                if (!respelled)
                    tryPair(s.b, s.a);
                if (respelled)
                    break;
            }
        }
        if (respelled)
            continue;
        if (j >= text.size() || text[j] != generated[i])
            return std::nullopt;
        ++i;
        ++j;
    }
    return j;
}

} // namespace caprello::reading
