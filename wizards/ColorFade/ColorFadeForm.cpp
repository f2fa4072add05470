#include "wizards/ColorFade/ColorFadeForm.h"

#include <array>

namespace caprello {

namespace {

// A box colour as the 24-bit value c = R + 256·G + 65536·B split back into its channels,
// each written in decimal: red, green, blue.
std::array<std::string, 3> SplitColour(const Rgb& colour)
{
    const long c = colour.red + 256L * colour.green + 65536L * colour.blue;
    const long blue = c / 65536;
    const long green = (c - 65536 * blue) / 256;
    const long red = c - 65536 * blue - 256 * green;
    return {std::to_string(red), std::to_string(green), std::to_string(blue)};
}

} // namespace

ColorFadeSettings ColorFadeForm::settings() const
{
    std::string text = txtText.text;
    ReplaceAll("\"", "\\\"", text);
    const auto start = SplitColour(clrStartColor.colour);
    const auto end = SplitColour(clrEndColor.colour);
    return {text, start[0], start[1], start[2], end[0], end[1], end[2]};
}

Outcome ColorFadeForm::make(const SnippetEnv& env)
{
    if (txtText.text.empty())
        return Outcome::Refused(txtText, "Please fill in text", "Color Fade - Caprello");
    return {GenerateColorFade(settings(), env), std::nullopt};
}

} // namespace caprello
