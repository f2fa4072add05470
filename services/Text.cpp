/*
 * Trims and parses string views in place, without copying their characters.
 */
#include "services/Text.h"

#include <charconv>

namespace caprello {

std::string_view TrimSpaces(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::optional<int> WholeNumber(std::string_view text)
{
    int number = 0;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, number);
    // ptr must reach the end: "12a" parses as 12 but stops at the "a", so it gives nothing.
    if (text.empty() || error != std::errc() || ptr != end)
        return std::nullopt;
    return number;
}

} // namespace caprello
