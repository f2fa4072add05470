#pragma once
// Small text helpers shared by the generators, the form models and the readers.

#include <optional>
#include <string_view>

namespace caprello {

// The text without the blanks (character 32 only) at either end.
std::string_view TrimSpaces(std::string_view text);

// A whole number in decimal digits, a leading '-' allowed, and nothing else around it;
// nothing for any other text or for a number beyond the range of int.
std::optional<int> WholeNumber(std::string_view text);

} // namespace caprello
