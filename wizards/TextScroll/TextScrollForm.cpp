#include "wizards/TextScroll/TextScrollForm.h"

#include <limits>

#include "generators/SpeedRule.h"
#include "generators/TextScroll.h"
#include "modern/ModernSnippet.h"
#include "modern/TextScroll.h"
#include "services/Text.h"

namespace caprello {

namespace {

bool AllDigits(std::string_view text)
{
    return text.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

std::optional<std::int16_t> CharacterWidth(std::string_view typed)
{
    std::string_view number = TrimSpaces(typed);
    bool negative = false;
    if (!number.empty() && (number[0] == '+' || number[0] == '-')) {
        negative = number[0] == '-';
        number.remove_prefix(1);
    }
    const std::size_t point = number.find('.');
    // Without a point, find gives npos and substr takes the whole text.
    std::string_view whole = number.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : number.substr(point + 1);
    // One side of the point may be empty, but not both, so "." and a lone "-" are refused.
    if ((whole.empty() && fraction.empty()) || !AllDigits(whole) || !AllDigits(fraction))
        return std::nullopt;

    long magnitude = 0;
    for (char digit : whole) {
        magnitude = magnitude * 10 + (digit - '0');
        // Stopping here also keeps long input from overflowing; 32768 itself must pass, since
        // -32768 is valid.
        if (magnitude > 32768) // beyond the 16-bit range whatever the sign
            return std::nullopt;
    }
    // Rounding on the decimal digits themselves, so that 2.5 is exactly a half.
    if (!fraction.empty()) {
        const char first = fraction[0];
        const bool moreThanHalf =
            first > '5' || (first == '5' && fraction.find_first_not_of('0', 1) != std::string_view::npos);
        const bool exactHalf = first == '5' && !moreThanHalf;
        // An odd magnitude moves up to the even one: 2.5 gives 2, 3.5 gives 4, and 2.51 gives 3.
        if (moreThanHalf || (exactHalf && magnitude % 2 == 1))
            ++magnitude;
    }
    const long width = negative ? -magnitude : magnitude;
    // Tested after rounding: 32767.5 rounds to 32768 and is refused, while -32768.5 rounds to
    // -32768 and is accepted.
    if (width < std::numeric_limits<std::int16_t>::min() || width > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(width);
}

Outcome TextScrollForm::make(const SnippetEnv& env)
{
    if (TrimSpaces(txtText.text).empty())
        return Outcome::Refused(txtText, "Please enter some text");
    if (TrimSpaces(txtWidth.text).empty())
        return Outcome::Refused(txtWidth, "Please enter a character width");
    const std::optional<std::int16_t> width = CharacterWidth(txtWidth.text);
    if (!width)
        return Outcome::Refused(txtWidth, "Please enter a character width from -32768 to 32767");

    TextScrollSettings settings;
    settings.delay = SpeedDelay(sldSpeed.value);
    settings.text = txtText.text;
    ReplaceAll("\"", "\\\"", settings.text);
    settings.width = *width;
    if (!IsModern(env))
        return {GenerateTextScroll(settings, env), std::nullopt};
    if (settings.width < 1)
        return Outcome::Refused(txtWidth, std::string(kNoWidthRefusal));
    // A button without text has no name a screen reader can give.
    if (TrimSpaces(txtPauseLabel.text).empty())
        return Outcome::Refused(txtPauseLabel, "Please enter the text of the button that pauses the scroll");
    if (TrimSpaces(txtPlayLabel.text).empty())
        return Outcome::Refused(txtPlayLabel, "Please enter the text of the button that plays the scroll");
    settings.pauseLabel = txtPauseLabel.text;
    settings.playLabel = txtPlayLabel.text;
    return {GenerateModernTextScroll(settings, env), std::nullopt};
}

} // namespace caprello
