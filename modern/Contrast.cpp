#include "modern/Contrast.h"

#include <algorithm>
#include <cmath>

namespace caprello {

namespace {

double Luminance(const Colour& colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

bool WhiteSpaceOnly(std::string_view letter)
{
    for (std::size_t i = 0; i < letter.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(letter[i]);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f')
            continue;
        if (letter.substr(i, 2) == "\xC2\xA0") { // no-break space
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

} // namespace

std::string HexColour(const Colour& colour)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex = "#";
    for (int channel : {colour.red, colour.green, colour.blue}) {
        hex += digits[channel / 16];
        hex += digits[channel % 16];
    }
    return hex;
}

double ContrastRatio(const Colour& a, const Colour& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::optional<std::string> ContrastRefusal(const std::vector<ColouredLetter>& letters, const Colour& background)
{
    std::string runs;
    for (std::size_t i = 0; i < letters.size();) {
        const auto fails = [&](std::size_t k) {
            return !WhiteSpaceOnly(letters[k].letter) &&
                   ContrastRatio(letters[k].colour, background) < kLeastTextContrast;
        };
        if (!fails(i)) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        std::string text = letters[i].letter;
        while (end < letters.size() && fails(end))
            text += letters[end++].letter;
        if (!runs.empty())
            runs += ", ";
        runs += std::to_string(i + 1);
        if (end > i + 1)
            runs += " to " + std::to_string(end);
        runs += " (\"" + text + "\")";
        i = end;
    }
    if (runs.empty())
        return std::nullopt;
    return "These letters have less than 4.5:1 contrast against the page's background colour " + HexColour(background) +
           ": " + runs +
           ". Choose colours that stand out more from the background, or set the page's own background colour.";
}

} // namespace caprello
