#include "modern/WavyText.h"

#include <cmath>
#include <locale>
#include <sstream>

#include "modern/ModernSnippet.h"
#include "modern/TextLetters.h"
#include "services/Text.h"

namespace caprello {

namespace {

// The classic getNextSize.
double NextSize(int i, int style, double length)
{
    if (style == 0) {
        while (i > 12)
            i -= 12;
        return i <= 7 ? i : 14 - i;
    }
    if (style == 1)
        return 7 * std::sin(i / (length / 3.14));
    return 7 * std::abs(std::cos(i / (length / 3.14)));
}

// The first digit of the number as JavaScript writes it when it is below 1e-6 (as
// "5e-7", in the fewest digits that read back as the number).
int FirstDigitOfTiny(double value)
{
    for (int precision = 0; precision < 17; ++precision) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out.precision(precision);
        out << std::scientific << value;
        std::istringstream in(out.str());
        in.imbue(std::locale::classic());
        double back = 0;
        in >> back;
        if (back == value)
            return out.str()[0] - '0';
    }
    return 0;
}

} // namespace

int ClassicFontSize(int i, int style, int length)
{
    const double size = NextSize(i, style, length);
    // The attribute reads the leading digits of the number's text: its whole part, or, in
    // the exponent form of a number below 1e-6, its first digit.
    const double digits = size > 0 && size < 1e-6 ? FirstDigitOfTiny(size) : std::floor(size);
    return digits < 1 ? 1 : digits > 7 ? 7 : static_cast<int>(digits);
}

std::string GenerateModernWavyText(const WavyTextSettings& given, const SnippetEnv& env)
{
    WavyTextSettings s = given;
    s.text = LineBreaksAsLf(s.text);
    const std::string typed = FromQuoteEscaped(s.text, '"');
    const std::vector<std::string> letters = GraphemeClusters(typed);
    const int style = WholeNumber(s.style).value_or(0);
    // As the classic script counts: the text and the ">" its framing leaves before it.
    const int length = static_cast<int>(letters.size()) + 1;
    std::vector<std::string> styles;
    for (int i = 1; i < length; ++i)
        styles.push_back("font-size:" + std::string(kFontSizeKeywords[ClassicFontSize(i, style, length) - 1]));
    const std::string text = "<span" + EffectAttributes(kWavyTextEffect, env.ids.next()) +
                             DataAttribute("style", s.style) + ">" + LetterSpans(typed, letters, styles) + "</span>" +
                             EffectScript(kWavyTextEffect, env);
    return WrapComponent(LabelFromEscaped(s.text), text, env.oldEditor);
}

} // namespace caprello
