#pragma once
// The contrast of coloured letters against the page's background, as WCAG 2 measures it:
// every letter that shows must stand out at least 4.5:1 from the background.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace caprello {

struct Colour {
    int red = 0, green = 0, blue = 0; // 0 to 255
};

// "#RRGGBB", the digits in upper case, as the classic fades write their colours.
std::string HexColour(const Colour& colour);

// The contrast ratio of two colours, from 1 (the same) to 21 (black and white).
double ContrastRatio(const Colour& a, const Colour& b);

// The least contrast the letters of a text need.
inline constexpr double kLeastTextContrast = 4.5;

struct ColouredLetter {
    std::string letter; // one grapheme cluster
    Colour colour;
};

// Nothing when every letter shows with enough contrast against the background (letters of
// white space only show no colour); else the refusal that names the letters that fall short,
// by their positions (from 1) and their text, runs of neighbours together.
std::optional<std::string> ContrastRefusal(const std::vector<ColouredLetter>& letters, const Colour& background);

} // namespace caprello
