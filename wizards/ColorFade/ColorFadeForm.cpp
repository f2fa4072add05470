/*
 * Checks the fade's text, gathers text and colours into one settings record and generates the
 * snippet from it. Both kinds of page share the empty-text check and the record; only the modern
 * path goes on to test the letters against the page background.
 */
#include "wizards/ColorFade/ColorFadeForm.h"

#include <array>

#include "modern/ColorFade.h"
#include "modern/ModernSnippet.h"

namespace caprello {

namespace {

// A box colour as the 24-bit value c = R + 256·G + 65536·B split back into its channels,
// each written in decimal: red, green, blue.
std::array<std::string, 3> SplitColour(const Rgb& colour)
{
    // Red 255, green 128, blue 0 give c = 255 + 32768 = 33023; the divisions then yield blue 0,
    // green 128 and red 33023 - 32768 = 255.
    const long c = colour.red + 256L * colour.green + 65536L * colour.blue;
    const long blue = c / 65536;
    const long green = (c - 65536 * blue) / 256;
    const long red = c - 65536 * blue - 256 * green;
    return {std::to_string(red), std::to_string(green), std::to_string(blue)};
}

} // namespace

ColorFadeSettings ColorFadeForm::settings() const
{
    // A copy, so that escaping the quotes leaves the typed text in the box as it was.
    std::string text = txtText.text;
    ReplaceAll("\"", "\\\"", text);
    const auto start = SplitColour(clrStartColor.colour);
    const auto end = SplitColour(clrEndColor.colour);
    const Rgb& page = clrBackground.colour;
    return {text, start[0], start[1], start[2], end[0], end[1], end[2], HexColour({page.red, page.green, page.blue})};
}

Outcome ColorFadeForm::make(const SnippetEnv& env)
{
    if (txtText.text.empty())
        return Outcome::Refused(txtText, "Please fill in text", "Color Fade - Caprello");
    const ColorFadeSettings s = settings();
    if (!IsModern(env))
        return {GenerateColorFade(s, env), std::nullopt};
    const Rgb& page = clrBackground.colour;
    if (std::optional<std::string> refusal = ContrastRefusal(ColorFadeLetters(s), {page.red, page.green, page.blue}))
        return Outcome::Refused(clrBackground, *refusal, "Color Fade - Caprello");
    return {GenerateModernColorFade(s, env), std::nullopt};
}

} // namespace caprello
