#include "wizards/FormModel.h"

#include <charconv>

#include "services/HyperlinkTypes.h"

namespace caprello {

std::string Control::currentText() const
{
    if (current < 0 || current >= static_cast<int>(items.size()))
        return {};
    return items[current];
}

Control* FormModel::find(const std::string& name)
{
    for (Control& control : controls_)
        if (control.name == name)
            return &control;
    return nullptr;
}

void FormModel::select(Control& option)
{
    for (Control& other : controls_)
        if (other.kind == Control::Kind::OptionButton && other.group == option.group)
            other.checked = false;
    option.checked = true;
}

void FormModel::notifyChanged(Control& control)
{
    if (const UrlSelector* selector = selectorOfBox(control.name); selector && DetectUrlPrefix(control.text))
        selector->list.current = kNoneType;
    changed(control);
}

const UrlSelector* FormModel::selectorOfBox(const std::string& boxName) const
{
    for (const UrlSelector& selector : selectors_)
        if (selector.box.name == boxName)
            return &selector;
    return nullptr;
}

std::string FormModel::composeUrl(const UrlSelector& selector)
{
    return ComposeUrl(selector.list.currentText(), selector.box.text, selector.trim);
}

void FillHyperlinkTypes(Control& list, int defaultIndex)
{
    list.items.assign(kHyperlinkTypes.begin(), kHyperlinkTypes.end());
    list.current = defaultIndex;
}

UrlSelector& FormModel::addUrlSelector(std::string listName, std::string boxName, int defaultType, bool trim)
{
    Control& list = addDropDownList(std::move(listName), {}, -1);
    FillHyperlinkTypes(list, defaultType);
    Control& box = addTextBox(std::move(boxName));
    selectors_.push_back({list, box, trim});
    return selectors_.back();
}

Control& FormModel::add(Control control)
{
    controls_.push_back(std::move(control));
    return controls_.back();
}

Control& FormModel::addTextBox(std::string name, std::string text, int maxLength)
{
    Control c;
    c.name = std::move(name);
    c.kind = Control::Kind::TextBox;
    c.text = std::move(text);
    c.maxLength = maxLength;
    return add(std::move(c));
}

Control& FormModel::addCheckBox(std::string name, bool checked)
{
    Control c;
    c.name = std::move(name);
    c.kind = Control::Kind::CheckBox;
    c.checked = checked;
    return add(std::move(c));
}

Control& FormModel::addOptionButton(std::string name, std::string group, bool checked)
{
    Control c;
    c.name = std::move(name);
    c.kind = Control::Kind::OptionButton;
    c.group = std::move(group);
    c.checked = checked;
    return add(std::move(c));
}

Control& FormModel::addDropDownList(std::string name, std::vector<std::string> items, int current)
{
    Control c;
    c.name = std::move(name);
    c.kind = Control::Kind::DropDownList;
    c.items = std::move(items);
    c.current = current;
    return add(std::move(c));
}

Control& FormModel::addEditableCombo(std::string name, std::vector<std::string> items, std::string text)
{
    Control c;
    c.name = std::move(name);
    c.kind = Control::Kind::EditableCombo;
    c.items = std::move(items);
    c.text = std::move(text);
    return add(std::move(c));
}

Control& FormModel::addSlider(std::string name, int value, int minimum, int maximum)
{
    Control c;
    c.name = std::move(name);
    c.kind = Control::Kind::Slider;
    c.value = value;
    c.minimum = minimum;
    c.maximum = maximum;
    return add(std::move(c));
}

Control& FormModel::addColourBox(std::string name, Rgb colour)
{
    Control c;
    c.name = std::move(name);
    c.kind = Control::Kind::ColourBox;
    c.colour = colour;
    return add(std::move(c));
}

Control& FormModel::addCheckList(std::string name, std::vector<std::string> rows)
{
    Control c;
    c.name = std::move(name);
    c.kind = Control::Kind::CheckList;
    c.rowChecked.assign(rows.size(), false);
    c.items = std::move(rows);
    return add(std::move(c));
}

namespace {

std::optional<int> WholeNumber(const std::string& text)
{
    int number = 0;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || ptr != end)
        return std::nullopt;
    return number;
}

std::optional<Rgb> HexColour(const std::string& text)
{
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        const char* first = text.data() + 1 + 2 * i;
        auto [ptr, error] = std::from_chars(first, first + 2, channels[i], 16);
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
        if (value.empty()) {
            control.current = -1;
            return std::nullopt;
        }
        for (std::size_t i = 0; i < control.items.size(); ++i)
            if (control.items[i] == value) {
                control.current = static_cast<int>(i);
                return std::nullopt;
            }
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
            return "a whole number from " + std::to_string(control.minimum) + " to " +
                   std::to_string(control.maximum) + " is needed";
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

std::optional<std::string> SetControlFromText(FormModel& form, const std::string& name,
                                              const std::string& value)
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
