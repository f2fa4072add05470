#include "wizards/FormModel.h"

#include "services/HyperlinkTypes.h"

namespace caprello {

std::string Control::currentText() const
{
    // Both ends are checked, so -1 or an index past the list gives an empty string. With two
    // items, 0 and 1 return a text and 2 returns nothing.
    if (current < 0 || current >= static_cast<int>(items.size()))
        return {};
    return items[current];
}

// The match is exact, and with duplicate names the control added first wins. The pointer stays
// valid as long as the form exists.
Control* FormModel::find(const std::string& name)
{
    for (Control& control : controls_)
        if (control.name == name)
            return &control;
    return nullptr;
}

void FormModel::select(Control& option)
{
    // The loop also clears the option itself, so it has to be checked afterwards. No change
    // handler runs from here.
    for (Control& other : controls_)
        if (other.kind == Control::Kind::OptionButton && other.group == option.group)
            other.checked = false;
    option.checked = true;
}

void FormModel::notifyChanged(Control& control)
{
    // The selector is const, but its list is a reference, so the control behind it can still be
    // changed. This happens before changed(), so the form's handler already sees the new type.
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

// Existing items are replaced, not added to. The index is stored unchecked; currentText() gives an
// empty string if it is out of range.
void FillHyperlinkTypes(Control& list, int defaultIndex)
{
    list.items.assign(kHyperlinkTypes.begin(), kHyperlinkTypes.end());
    list.current = defaultIndex;
}

UrlSelector& FormModel::addUrlSelector(std::string listName, std::string boxName, int defaultType, bool trim)
{
    Control& list = addDropDownList(std::move(listName), {}, -1);
    FillHyperlinkTypes(list, defaultType);
    keepAsDefault(list);
    Control& box = addTextBox(std::move(boxName));
    selectors_.push_back({list, box, trim});
    return selectors_.back();
}

namespace {

// The values of a control, without its items, limits and states.
struct ControlValue {
    std::string text;
    int current = -1;
    std::vector<bool> rowChecked;
    bool checked = false;
    int value = 0;
    Rgb colour;

    static ControlValue Of(const Control& c) { return {c.text, c.current, c.rowChecked, c.checked, c.value, c.colour}; }
    void setInto(Control& c) const
    {
        c.text = text;
        c.current = current;
        // A list filled after it was made starts with no row ticked.
        c.rowChecked = rowChecked.size() == c.items.size() ? rowChecked : std::vector<bool>(c.items.size(), false);
        c.checked = checked;
        c.value = value;
        c.colour = colour;
    }
};

} // namespace

Outcome FormModel::generate(const SnippetEnv& env)
{
    std::vector<std::pair<Control*, ControlValue>> held;
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        Control& control = controls_[i];
        if (control.visible && control.enabled)
            continue;
        held.emplace_back(&control, ControlValue::Of(control));
        ControlValue::Of(defaults_[i]).setInto(control);
    }
    struct Restore {
        std::vector<std::pair<Control*, ControlValue>>& held;
        ~Restore()
        {
            for (auto& [control, value] : held)
                value.setInto(*control);
        }
    } restore{held};
    return make(env);
}

void FormModel::keepAsDefault(const Control& control)
{
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (&controls_[i] == &control)
            defaults_[i] = control;
}

Outcome FormModel::generateAsWritten(const SnippetEnv& env)
{
    asWritten_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{asWritten_};
    return make(env);
}

Control& FormModel::add(Control control)
{
    defaults_.push_back(control);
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

Control& FormModel::addTextArea(std::string name, std::string text)
{
    Control& c = addTextBox(std::move(name), std::move(text));
    c.multiline = true;
    return c;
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
    // current keeps its default of -1, so currentText() is empty for this kind; its value is read
    // from text.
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
    // One unchecked flag per row. The size must be taken before rows is moved from on the next
    // line.
    c.rowChecked.assign(rows.size(), false);
    c.items = std::move(rows);
    return add(std::move(c));
}

} // namespace caprello
