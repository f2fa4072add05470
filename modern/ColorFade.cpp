#include "modern/ColorFade.h"

#include <cmath>

#include "modern/ModernSnippet.h"
#include "modern/TextLetters.h"
#include "services/Text.h"

namespace caprello {

namespace {

// A number as the classic toHex cuts it: below 1 it is 0, else its whole part.
int WholePart(double value)
{
    return value < 1 ? 0 : static_cast<int>(std::floor(value));
}

Colour ChannelsOf(const std::string& red, const std::string& green, const std::string& blue)
{
    return {WholeNumber(red).value_or(0), WholeNumber(green).value_or(0), WholeNumber(blue).value_or(0)};
}

} // namespace

int ClassicChannel(double value)
{
    const int sixteens = WholePart(value / 16);
    return sixteens * 16 + WholePart(value - sixteens * 16);
}

std::vector<ColouredLetter> ColorFadeLetters(const ColorFadeSettings& s)
{
    const std::vector<std::string> clusters = GraphemeClusters(FromQuoteEscaped(s.text, '"'));
    const Colour start = ChannelsOf(s.startRed, s.startGreen, s.startBlue);
    const Colour end = ChannelsOf(s.endRed, s.endGreen, s.endBlue);
    // As the classic script counts: the text and the ">" its framing leaves before it.
    const double steps = static_cast<double>(clusters.size() + 1);
    const double redStep = (end.red - start.red) / steps, greenStep = (end.green - start.green) / steps,
                 blueStep = (end.blue - start.blue) / steps;
    std::vector<ColouredLetter> letters;
    for (std::size_t k = 0; k < clusters.size(); ++k) {
        const double i = static_cast<double>(k + 1);
        letters.push_back({clusters[k],
                           {ClassicChannel(start.red + i * redStep), ClassicChannel(start.green + i * greenStep),
                            ClassicChannel(start.blue + i * blueStep)}});
    }
    return letters;
}

std::string GenerateModernColorFade(const ColorFadeSettings& given, const SnippetEnv& env)
{
    ColorFadeSettings s = given;
    s.text = LineBreaksAsLf(s.text);
    std::vector<std::string> letters, styles;
    for (const ColouredLetter& letter : ColorFadeLetters(s)) {
        letters.push_back(letter.letter);
        styles.push_back("color:" + HexColour(letter.colour));
    }
    const std::string text = "<span" + EffectAttributes(kColorFadeEffect, env.ids.next()) +
                             DataAttribute("start", HexColour(ChannelsOf(s.startRed, s.startGreen, s.startBlue))) +
                             DataAttribute("end", HexColour(ChannelsOf(s.endRed, s.endGreen, s.endBlue))) +
                             DataAttribute("background", s.background) + ">" +
                             LetterSpans(FromQuoteEscaped(s.text, '"'), letters, styles) + "</span>" +
                             EffectScript(kColorFadeEffect, env);
    return WrapComponent(LabelFromEscaped(s.text), text, env.oldEditor);
}

} // namespace caprello
