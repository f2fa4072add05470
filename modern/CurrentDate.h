#pragma once
#include <array>
#include <string>
#include <string_view>

#include "generators/CurrentDate.h"

namespace caprello {

// The modern Current Date's effect name.
inline constexpr std::string_view kCurrentDateEffect = "current-date";

// The data-format of each format number: "full" (weekday, month day, year), or the fields in
// their order between hyphens (m, d: numbers; yy, yyyy: the year; month, weekday: names).
inline constexpr std::array<std::string_view, 11> kCurrentDateFormats = {
    "full", "m-d-yy", "d-m-yy", "m-d-yyyy", "d-m-yyyy", "d-month-yyyy", "weekday", "month", "m", "d", "yyyy",
};

// Whether the format writes the separator: formats 1 to 5.
bool CurrentDateUsesSeparator(std::string_view format);

// The modern form of the Current Date: a span that its script fills with the reader's date in
// the page's language, in the chosen format (data-format) with the typed separator
// (data-separator, only for the formats that use it).
std::string GenerateModernCurrentDate(const CurrentDateSettings& settings, const SnippetEnv& env);

} // namespace caprello
