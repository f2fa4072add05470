#include "modern/AdvancedColorFade.h"

#include <cmath>

#include "modern/ColorFade.h"
#include "modern/ModernSnippet.h"
#include "modern/TextLetters.h"
#include "services/Text.h"

namespace caprello {

namespace {

// The classic nextColor: the channel value of character i of a text of the given length.
double NextColor(double i, int method, double length, double brightness)
{
    const double stepping = brightness / length;
    switch (method) {
    case 0: return 255;
    case 1: return 0;
    case 2: return stepping * i;
    case 3: return 255 - stepping * i;
    case 4: return 255 * std::sin(i / (length / 3.14));
    case 5: return 255 * std::abs(std::cos(i / (length / 3.14)));
    case 6: return 255 * std::abs(std::sin(i / (length / 6.28)));
    case 7: return 255 * std::abs(std::cos(i / (length / 6.28)));
    }
    return 0;
}

} // namespace

std::vector<ColouredLetter> AdvancedColorFadeLetters(const AdvancedColorFadeSettings& s)
{
    const std::vector<std::string> clusters = GraphemeClusters(FromQuoteEscaped(s.text, '"'));
    const int red = WholeNumber(s.redMethod).value_or(0), green = WholeNumber(s.greenMethod).value_or(0),
              blue = WholeNumber(s.blueMethod).value_or(0);
    const double brightness = WholeNumber(s.brightness).value_or(0);
    // As the classic script counts: the text and the ">" its framing leaves before it.
    const double length = static_cast<double>(clusters.size() + 1);
    std::vector<ColouredLetter> letters;
    for (std::size_t k = 0; k < clusters.size(); ++k) {
        const double i = static_cast<double>(k + 1);
        letters.push_back({clusters[k],
                           {ClassicChannel(NextColor(i, red, length, brightness)),
                            ClassicChannel(NextColor(i, green, length, brightness)),
                            ClassicChannel(NextColor(i, blue, length, brightness))}});
    }
    return letters;
}

std::string GenerateModernAdvancedColorFade(const AdvancedColorFadeSettings& given, const SnippetEnv& env)
{
    AdvancedColorFadeSettings s = given;
    s.text = LineBreaksAsLf(s.text);
    std::vector<std::string> letters, styles;
    for (const ColouredLetter& letter : AdvancedColorFadeLetters(s)) {
        letters.push_back(letter.letter);
        styles.push_back("color:" + HexColour(letter.colour));
    }
    const std::string text = "<span" + EffectAttributes(kAdvancedColorFadeEffect, env.ids.next()) +
                             DataAttribute("red", s.redMethod) + DataAttribute("green", s.greenMethod) +
                             DataAttribute("blue", s.blueMethod) + DataAttribute("brightness", s.brightness) +
                             DataAttribute("background", s.background) + ">" +
                             LetterSpans(FromQuoteEscaped(s.text, '"'), letters, styles) + "</span>" +
                             EffectScript(kAdvancedColorFadeEffect, env);
    return WrapComponent(LabelFromEscaped(s.text), text, env.oldEditor);
}

} // namespace caprello
