#pragma once
// Pages whose editor stored the snippets' line breaks its own way: read as if every line
// break were one CR, and positions mapped back.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace caprello::reading {

// result where a CR LF stood, to map positions back.
struct CrView {
    std::string text;
    std::vector<std::size_t> joined; // positions (in text) of CRs that were CR LF

    std::size_t original(std::size_t at) const
    {
        return at + (std::lower_bound(joined.begin(), joined.end(), at) - joined.begin());
    }
};

CrView LinesAsCr(std::string_view text);

} // namespace caprello::reading
