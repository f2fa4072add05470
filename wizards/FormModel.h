#pragma once
// The toolkit-free model of a wizard's dialog: its controls' values, its checks and the
// filling of its settings record. The dialog and caprello-snippet both run it.

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/Snippet.h"

namespace caprello {

// A day of the calendar (month 1 to 12, day 1 to 31). The core never reads the clock: the
// front end passes today's local date to the forms that show it.
struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

struct Rgb {
    int red = 0, green = 0, blue = 0;
    bool operator==(const Rgb&) const = default;
};

struct Control {
    enum class Kind {
        TextBox,       // single or multi-line text box
        EditableCombo, // combo box whose text can be typed
        DropDownList,  // a choice among fixed items
        CheckBox,
        OptionButton, // exclusive within its group
        Slider,
        ColourBox,
        CheckList, // a list with a check box per row
    };

    std::string name;
    Kind kind = Kind::TextBox;
    std::string text;                        // TextBox, EditableCombo
    int maxLength = 0;                       // TextBox: most characters it holds, 0 for no limit
    std::vector<std::string> items;          // DropDownList, EditableCombo, CheckList rows
    int current = -1;                        // DropDownList: selected item, -1 for none
    std::vector<bool> rowChecked;            // CheckList
    bool checked = false;                    // CheckBox, OptionButton
    std::string group;                       // OptionButton: the frame it sits in
    int value = 0, minimum = 0, maximum = 0; // Slider
    Rgb colour;                              // ColourBox
    bool multiline = false;                  // TextBox: holds line breaks
    bool visible = true;
    bool enabled = true;
    bool modernOnly = false; // used by the modern form alone: no .ui dialog has a widget for it
    std::string caption;     // a modern-only control's label, which no .ui dialog gives it

    // DropDownList: the selected item's text, empty when none is selected.
    std::string currentText() const;
};

// A failed check: the message box that refuses the input, and the control the check is about
// (its object name; empty when the check is about the whole form).
struct Refusal {
    std::string message;
    std::string title;
    std::string control = {};
    // The same message box, whichever control it points at.
    bool operator==(const Refusal& other) const { return message == other.message && title == other.title; }
};

// A hyperlink type list and its URL box. Every change of the box's text that begins with a
// scheme prefix switches the list to "(none)".
struct UrlSelector {
    Control& list;
    Control& box;
    bool trim; // blanks around the box's text are dropped when the URL is composed
};

// What OK or Preview gets from the form: the snippet, or the first failed check.
struct Outcome {
    std::string snippet;
    std::optional<Refusal> refusal;
    bool ok() const { return !refusal; }
    // A check about one control.
    static Outcome Refused(const Control& about, std::string message, std::string title = "Caprello")
    {
        return {{}, Refusal{std::move(message), std::move(title), about.name}};
    }
    // A check about the whole form.
    static Outcome Refused(std::string message, std::string title = "Caprello")
    {
        return {{}, Refusal{std::move(message), std::move(title)}};
    }
};

// One row of a form's list: the name the reader sees and the page it leads to.
struct ListRow {
    std::string name;
    std::string url;
    bool operator==(const ListRow&) const = default;
};

// What an add form's OK gives: the new row, or the first failed check.
struct RowOutcome {
    std::optional<ListRow> row;
    std::optional<Refusal> refusal;
};

class FormModel {
public:
    FormModel() = default;
    FormModel(const FormModel&) = delete;
    FormModel& operator=(const FormModel&) = delete;
    virtual ~FormModel() = default;

    // The checks and the generator, as OK and Preview run them. Each call draws fresh ids.
    // A control the form does not show (hidden or disabled) contributes nothing: the checks
    // and the generator see its default value; the value it holds is kept for when it shows.
    Outcome generate(const SnippetEnv& env);
    // The checks and the generator over every control as it stands, shown or not: what an
    // earlier version made of these settings, by which a snippet read back is recognised.
    Outcome generateAsWritten(const SnippetEnv& env);
    // The form's help topic.
    virtual std::string helpTopic() const = 0;
    // The form's own handlers for the author's change of a control.
    virtual void changed(Control&) {}
    // Runs every handler of a change: a URL box's prefix detection, then the form's own.
    void notifyChanged(Control& control);
    // The preview warning to show before a preview, if any.
    virtual std::optional<std::string> previewWarning() const { return std::nullopt; }
    // The form's list of rows (name and URL each), for forms that have one. The rows in list
    // order; empty for forms without a list.
    virtual std::vector<ListRow> rows() const { return {}; }
    // Appends one row; false for forms without a list.
    virtual bool addRow(const std::string& /*name*/, const std::string& /*url*/) { return false; }
    // Removes the row; nothing for a row outside the list (-1: none selected) or without a list.
    virtual void deleteRow(int /*row*/) {}
    // Exchanges the row with the one above (below) it and gives the row that now holds the
    // moved one; at the end of the list, for a row outside it or without a list nothing
    // moves and row is given back.
    virtual int moveUp(int row) { return row; }
    virtual int moveDown(int row) { return row; }
    // For a form that makes one row of another form's list (an add dialog), its OK: the
    // first failing check, or the row its fields make, which are then emptied for the next.
    // Neither for other forms.
    virtual RowOutcome takeRow() { return {}; }
    // The add form of the form's list (its word followed by "ADD"); null without a list.
    virtual std::unique_ptr<FormModel> makeRowForm() const { return nullptr; }
    // The check that a full list gives on OK, when one more row would not fit; nothing while
    // it would, or without a list.
    virtual std::optional<Refusal> refusesNewRow() const { return std::nullopt; }

    const std::deque<Control>& controls() const { return controls_; }
    Control* find(const std::string& name);

    // Selects an option button and clears the others of its group.
    void select(Control& option);

    const std::deque<UrlSelector>& urlSelectors() const { return selectors_; }
    // The selector whose URL box is named boxName, or null.
    const UrlSelector* selectorOfBox(const std::string& boxName) const;
    // The URL the selector's list and box make up.
    static std::string composeUrl(const UrlSelector& selector);

protected:
    // The form's own checks and generator, over the controls as generate() presents them.
    virtual Outcome make(const SnippetEnv& env) = 0;
    // Whether make() runs for generateAsWritten().
    bool asWritten() const { return asWritten_; }

    Control& add(Control control);
    Control& addTextBox(std::string name, std::string text = {}, int maxLength = 0);
    // A text box that holds several lines.
    Control& addTextArea(std::string name, std::string text = {});
    Control& addCheckBox(std::string name, bool checked);
    Control& addOptionButton(std::string name, std::string group, bool checked);
    Control& addDropDownList(std::string name, std::vector<std::string> items, int current);
    Control& addEditableCombo(std::string name, std::vector<std::string> items, std::string text);
    Control& addSlider(std::string name, int value, int minimum, int maximum);
    Control& addColourBox(std::string name, Rgb colour);
    Control& addCheckList(std::string name, std::vector<std::string> rows);
    // Marks a control that only the modern form uses (an image's alternative text, the page's
    // background for a contrast check), with the label the front ends show it with, and gives
    // it back.
    static Control& modernOnly(Control& control, std::string caption)
    {
        control.modernOnly = true;
        control.caption = std::move(caption);
        return control;
    }
    // Takes the control's present value as its default (for a control filled after it was added).
    void keepAsDefault(const Control& control);
    // A "Hyperlink Type:" list filled with the ten types, the default selected, and its box.
    UrlSelector& addUrlSelector(std::string listName, std::string boxName, int defaultType, bool trim);

private:
    std::deque<Control> controls_; // a deque keeps references to its elements valid
    std::deque<Control> defaults_; // each control as it was added
    bool asWritten_ = false;
    std::deque<UrlSelector> selectors_;
};

// Fills an empty drop-down list with the ten hyperlink types and selects the default.
void FillHyperlinkTypes(Control& list, int defaultIndex);

} // namespace caprello
