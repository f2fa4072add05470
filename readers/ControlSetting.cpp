/*
 * Applies the text of one setting to a form control: the control is looked up by name, SetValue
 * checks and stores the value according to the control's kind, and the form is then notified. Each
 * kind checks the whole value before it stores anything, so a refused value leaves the control as
 * it was and runs no handlers. An empty result means success; an error comes back with the
 * control's name in front.
 */
#include "readers/ControlSetting.h"

#include <charconv>

#include "services/Text.h"

namespace caprello {

namespace {

std::optional<Rgb> HexColour(const std::string& text)
{
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        // Pair i starts at offset 1 + 2 * i, that is 1, 3 and 5: "#FF8000" gives 255, 128 and 0.
        const char* first = text.data() + 1 + 2 * i;
        auto [ptr, error] = std::from_chars(first, first + 2, channels[i], 16);
        // from_chars stops at the first character it cannot use, so "1G" parses as 1 without an
        // error; only the comparison of ptr with the pair's end refuses it.
        if (error != std::errc() || ptr != first + 2)
            return std::nullopt;
    }
    return Rgb{channels[0], channels[1], channels[2]};
}

// The text cut after its first `count` UTF-8 characters.
std::string FirstCharacters(const std::string& text, int count)
{
    std::size_t end = 0;
    for (int n = 0; n < count && end < text.size(); ++n) {
        ++end;
        // Bytes of the form 10xxxxxx continue a character, so the cut does not fall inside one:
        // with count 1, "éa" is cut after two bytes.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
    }
    return text.substr(0, end);
}

std::vector<std::string> SplitAtCommas(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = text.find(',', start);
        // For the last part comma is npos, and substr clips the oversized length to the end of the
        // text. "a,,b" gives "a", "" and "b".
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos)
            return parts;
        start = comma + 1;
    }
}

std::optional<std::string> SetValue(FormModel& form, Control& control, const std::string& value)
{
    using Kind = Control::Kind;
    switch (control.kind) {
    case Kind::TextBox:
    case Kind::EditableCombo:
        if (!control.multiline && value.find_first_of("\r\n") != std::string::npos)
            return "a one-line box holds no line break";
        // A box that holds only so many characters takes the first of them, as typing would.
        control.text = control.maxLength > 0 ? FirstCharacters(value, control.maxLength) : value;
        return std::nullopt;
    case Kind::CheckBox:
        if (value != "0" && value != "1")
            return "a check box takes 1 (ticked) or 0 (cleared)";
        control.checked = value == "1";
        return std::nullopt;
    case Kind::OptionButton:
        if (value != "1")
            return "an option button takes 1 (selected)";
        form.select(control);
        return std::nullopt;
    case Kind::DropDownList: {
        // Tested before the items, so an item with empty text can be chosen only by its position.
        if (value.empty()) {
            control.current = -1;
            return std::nullopt;
        }
        for (std::size_t i = 0; i < control.items.size(); ++i)
            if (control.items[i] == value) {
                control.current = static_cast<int>(i);
                return std::nullopt;
            }
        // An item's exact text wins over a position, so this is reached only when no item reads
        // "#2" itself. Positions count from 0: "#2" picks the third item.
        if (value[0] == '#') {
            std::optional<int> index = WholeNumber(value.substr(1));
            if (index && *index >= 0 && *index < static_cast<int>(control.items.size())) {
                control.current = *index;
                return std::nullopt;
            }
        }
        return "no item \"" + value + "\" in the list";
    }
    case Kind::Slider: {
        std::optional<int> number = WholeNumber(value);
        if (!number || *number < control.minimum || *number > control.maximum)
            return "a whole number from " + std::to_string(control.minimum) + " to " + std::to_string(control.maximum) +
                   " is needed";
        control.value = *number;
        return std::nullopt;
    }
    case Kind::ColourBox: {
        std::optional<Rgb> colour = HexColour(value);
        if (!colour)
            return "a colour is written #RRGGBB";
        control.colour = *colour;
        return std::nullopt;
    }
    case Kind::CheckList: {
        // Collected aside and stored only once every name was found, so an unknown row changes
        // nothing. Rows not named end up cleared, and an empty value clears them all.
        std::vector<bool> checked(control.items.size(), false);
        if (!value.empty()) {
            for (const std::string& row : SplitAtCommas(value)) {
                std::size_t i = 0;
                while (i < control.items.size() && control.items[i] != row)
                    ++i;
                if (i == control.items.size())
                    return "no row \"" + row + "\" in the list";
                checked[i] = true;
            }
        }
        control.rowChecked = checked;
        return std::nullopt;
    }
    }
    return "the control cannot be set";
}

} // namespace

std::optional<std::string> SetControlFromText(FormModel& form, const std::string& name, const std::string& value)
{
    Control* control = form.find(name);
    if (!control)
        return "no control named " + name;
    if (std::optional<std::string> error = SetValue(form, *control, value))
        return name + ": " + *error;
    form.notifyChanged(*control);
    return std::nullopt;
}

} // namespace caprello
