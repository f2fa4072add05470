#pragma once
// Comparing a generated snippet with the text of a page, allowing the spellings that
// earlier forms of the templates used.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace caprello::reading {

// Two spellings of one line or piece that read into the same settings.
struct Spelling {
    std::string a, b;
};

// Compares a generated snippet with the text from `at`, allowing any generator comment
// line, the earlier line spellings and the snippet's own extra spellings. Gives the end
// of the snippet in the text.
std::optional<std::size_t> MatchAt(std::string_view generated, std::string_view text, std::size_t at,
                                   const std::vector<Spelling>& extra);

} // namespace caprello::reading
