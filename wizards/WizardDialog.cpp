/*
 * Keeps a dialog's widgets and its form model in step and carries the finished snippet to the page
 * or the preview. bind runs once, after the widgets exist; from then on a user's change goes from
 * the widget's signal into its Control, through the model's notifyChanged, and back to the widgets
 * through showModel. OK and Preview generate from the model, not from the widgets. Two flags guard
 * the flow: updating_ keeps showModel from starting another round of changes, and ending_ keeps a
 * later close from running cancel once the program's end is under way.
 */
#include "wizards/WizardDialog.h"

#include <iostream>

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>

#include "services/HyperlinkTypes.h"
#include "services/Preview.h"
#include "wizards/ClickableWidgets.h"
#include "wizards/EditedSnippet.h"

namespace caprello {

namespace {

// The model holds UTF-8 strings and the widgets UTF-16; Q and S convert between the two.
QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string S(const QString& text)
{
    return text.toStdString();
}

// Opens Qt's colour dialog modally over the owner: the chosen colour, or nothing after Cancel.
std::optional<Rgb> PickWithColourDialog(QWidget* owner, Rgb initial)
{
    QColorDialog picker(QColor(initial.red, initial.green, initial.blue), owner);
    if (picker.exec() != QDialog::Accepted)
        return std::nullopt;
    const QColor chosen = picker.selectedColor();
    return Rgb{chosen.red(), chosen.green(), chosen.blue()};
}

} // namespace

// Only stores its arguments: the widgets don't exist yet while this base class is constructed, so
// the wiring waits for bind. The session is held by reference and must outlive the dialog.
WizardDialog::WizardDialog(Session& session, std::unique_ptr<FormModel> form, QWidget* parent)
    : QDialog(parent), session_(session), form_(std::move(form)), picker_(&PickWithColourDialog)
{
}

WizardDialog::~WizardDialog() = default;

void WizardDialog::bind()
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Runs before any signal is connected and before the first showModel, so what it changes in
    // the model appears without counting as a user's change.
    ApplySnippetEdit(session_, *form_);
    // Must come before the loop below, which finds the widgets made here by name and connects them
    // like the others.
    if (session_.state.output != OutputForm::Classic)
        addModernSettings();
    for (const Control& control : form_->controls()) {
        QWidget* widget = findChild<QWidget*>(Q(control.name));
        Q_ASSERT_X(widget || control.modernOnly, "WizardDialog::bind", control.name.c_str());
        // The handlers keep a reference to the Control, so the model's controls must stay at their
        // addresses as long as the dialog lives.
        if (widget)
            connectControl(*form_->find(control.name), widget);
    }
    if (auto* button = findChild<QPushButton*>("btnOK")) {
        button->setDefault(true);
        connect(button, &QPushButton::clicked, this, &WizardDialog::ok);
    }
    if (auto* button = findChild<QPushButton*>("btnCancel"))
        connect(button, &QPushButton::clicked, this, &WizardDialog::cancel);
    if (auto* label = findChild<QLabel*>("lblPreview"))
        MakeLinkLabel(
            label, [this] { preview(); }, QKeySequence(Qt::ALT | Qt::Key_P));
    if (auto* label = findChild<QLabel*>("lblHelp")) {
        MakeLinkLabel(
            label, [this] { help(); }, QKeySequence(Qt::ALT | Qt::Key_H));
        AddActivationKey(label, QKeySequence(QKeySequence::HelpContents));
    }
    // Comes before the size is fixed, because hidden widgets take no room in the size hint.
    showModel();
    // A size laid out in the form is kept (grown to fit); otherwise the layout decides.
    setFixedSize(testAttribute(Qt::WA_Resized) ? sizeHint().expandedTo(size()) : sizeHint());
}

// The controls only the modern form uses: a group of their own above the dialog's buttons,
// each with its label, in the tab order before OK.
void WizardDialog::addModernSettings()
{
    // Only modern controls that have no widget yet get one. The tab order grows from the widget
    // just before OK: with A then OK, the first new field gives A, field 1, OK, and the next A,
    // field 1, field 2, OK.
    auto* top = qobject_cast<QBoxLayout*>(layout());
    QWidget* before = findChild<QPushButton*>("btnOK");
    QWidget* previous = before ? before->previousInFocusChain() : nullptr;
    for (const Control& shown : form_->controls()) {
        if (!shown.modernOnly || findChild<QWidget*>(Q(shown.name)))
            continue;
        // Created at the first control that needs it, so a form without such controls gets no
        // empty box and modernGroup_ stays null, which showModel tests.
        if (!modernGroup_) {
            modernGroup_ = new QGroupBox(tr("For the modern form"), this);
            modernGroup_->setObjectName("grpModern");
            modernRows_ = new QFormLayout(modernGroup_);
        }
        Control& control = *form_->find(shown.name);
        QWidget* widget = nullptr;
        if (control.kind == Control::Kind::ColourBox) {
            auto* box = new QFrame(modernGroup_);
            box->setFrameShape(QFrame::Box);
            box->setMinimumSize(fontMetrics().height() * 3, fontMetrics().height() + 4);
            box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            MakeColourBox(box, [this, &control] { pickColour(control); });
            widget = box;
        } else {
            widget = new QLineEdit(modernGroup_);
        }
        // This name is the link to the model: bind and showModel both look the widget up by it.
        widget->setObjectName(Q(control.name));
        widget->setAccessibleName(Q(control.caption));
        auto* label = new QLabel(Q(control.caption + ":"), modernGroup_);
        label->setBuddy(widget);
        modernRows_->addRow(label, widget);
        if (previous) {
            QWidget::setTabOrder(previous, widget);
            previous = widget;
        }
    }
    // Inserts in front of the layout's last item: with four items the group takes index 3 and the
    // old last one moves to 4.
    if (modernGroup_ && top)
        top->insertWidget(top->count() - 1, modernGroup_);
}

// A colour box has no branch in connectControl, so the new colour is written to the model here and
// then takes the same path as other changes. After Cancel nothing is notified.
void WizardDialog::pickColour(Control& box)
{
    std::optional<Rgb> chosen = picker_(this, box.colour);
    if (!chosen)
        return;
    box.colour = *chosen;
    controlChanged(box);
}

// Chooses the signal by the widget's actual class. Each handler stores the new value in the
// Control before calling changed, because the model's change handling and showModel work from the
// stored value.
void WizardDialog::connectControl(Control& control, QWidget* widget)
{
    auto changed = [this, &control] { controlChanged(control); };
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        connect(edit, &QLineEdit::textChanged, this, [&control, changed](const QString& text) {
            control.text = S(text);
            changed();
        });
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        connect(edit, &QPlainTextEdit::textChanged, this, [&control, edit, changed] {
            control.text = S(edit->toPlainText());
            changed();
        });
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // An editable combo's value is its text, which need not be in the list; for the other kind
        // it is the index.
        if (control.kind == Control::Kind::EditableCombo)
            connect(combo, &QComboBox::editTextChanged, this, [&control, changed](const QString& text) {
                control.text = S(text);
                changed();
            });
        else
            connect(combo, &QComboBox::currentIndexChanged, this, [&control, changed](int index) {
                control.current = index;
                changed();
            });
    } else if (auto* option = qobject_cast<QRadioButton*>(widget)) {
        // The options of a group are one exclusive button group: one tab stop, arrow keys
        // move the choice, and screen readers hear radio buttons.
        QButtonGroup*& group = optionGroups_[control.group];
        // group refers to the map's own entry, null when the name is first seen, so the assignment
        // also stores the new group for the options that follow.
        if (!group)
            group = new QButtonGroup(this);
        group->addButton(option);
        // clicked comes once per choice by the user; toggled would also fire for the option being
        // switched off.
        connect(option, &QRadioButton::clicked, this, [this, &control, changed] {
            form_->select(control);
            changed();
        });
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        connect(check, &QCheckBox::toggled, this, [&control, changed](bool on) {
            control.checked = on;
            changed();
        });
    } else if (auto* slider = qobject_cast<QSlider*>(widget)) {
        connect(slider, &QSlider::valueChanged, this, [&control, changed](int value) {
            control.value = value;
            changed();
        });
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        connect(list, &QListWidget::itemChanged, this, [&control, list, changed](QListWidgetItem* item) {
            // row is -1 for an item the list doesn't hold, hence the lower bound before indexing.
            int row = list->row(item);
            if (row >= 0 && row < static_cast<int>(control.rowChecked.size()))
                control.rowChecked[row] = item->checkState() == Qt::Checked;
            changed();
        });
    }
}

// The model's handler may alter other controls too, so the whole form is shown again, not just
// this widget.
void WizardDialog::controlChanged(Control& control)
{
    if (updating_)
        return;
    form_->notifyChanged(control);
    showModel();
}

void WizardDialog::showModel()
{
    // The blocker below silences only the widget being filled; this flag also stops changes
    // signalled by others meanwhile.
    updating_ = true;
    for (const Control& control : form_->controls()) {
        QWidget* widget = findChild<QWidget*>(Q(control.name));
        if (!widget)
            continue;
        QSignalBlocker block(widget);
        const QString text = Q(control.text);
        if (control.kind == Control::Kind::ColourBox) {
            const Rgb& c = control.colour;
            QPalette palette = widget->palette();
            palette.setColor(QPalette::Window, QColor(c.red, c.green, c.blue));
            palette.setColor(QPalette::Button, QColor(c.red, c.green, c.blue));
            widget->setPalette(palette);
            widget->setAutoFillBackground(true);
            widget->setAccessibleDescription(ColourName(c));
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            // A limit of zero leaves the widget's own in place.
            if (control.maxLength > 0)
                edit->setMaxLength(control.maxLength);
            // Written only when different: setText moves the cursor to the end, which would
            // disturb typing in the middle of the text, as this runs after each keystroke.
            if (edit->text() != text)
                edit->setText(text);
        } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
            if (edit->toPlainText() != text)
                edit->setPlainText(text);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            // Only a differing count refills the list, so an ordinary change leaves the entries
            // alone. Clearing loses the current index, which is set again below.
            if (combo->count() != static_cast<int>(control.items.size())) {
                combo->clear();
                for (const std::string& item : control.items)
                    combo->addItem(Q(item));
            }
            if (control.kind == Control::Kind::EditableCombo) {
                if (combo->currentText() != text)
                    combo->setEditText(text);
            } else {
                combo->setCurrentIndex(control.current);
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // Qt ignores unchecking the chosen button of an exclusive group; it goes off when the
            // newly chosen one is checked, so the order of the controls doesn't matter.
            button->setChecked(control.checked);
            if (control.kind == Control::Kind::OptionButton) {
                // Tab reaches a group at its chosen option, as Qt does once an option had focus.
                const Qt::FocusPolicy policy = button->focusPolicy();
                button->setFocusPolicy(control.checked ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                       : Qt::FocusPolicy(policy & ~Qt::TabFocus));
            }
        } else if (auto* slider = qobject_cast<QSlider*>(widget)) {
            // The range goes first because setValue clamps to it: under Qt's default range of 0 to
            // 99, a value of 100 would end up as 99.
            slider->setRange(control.minimum, control.maximum);
            slider->setValue(control.value);
        } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
            if (list->count() != static_cast<int>(control.items.size())) {
                list->clear();
                for (const std::string& row : control.items) {
                    auto* item = new QListWidgetItem(Q(row), list);
                    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                }
            }
            // rowChecked must hold an entry for each row, since the row number indexes straight
            // into it.
            for (int row = 0; row < list->count(); ++row)
                list->item(row)->setCheckState(control.rowChecked[row] ? Qt::Checked : Qt::Unchecked);
        }
        // Hiding the row takes its label along; the label is no control of the model, so hiding
        // the field alone would leave it standing.
        if (modernRows_ && modernRows_->indexOf(widget) >= 0)
            modernRows_->setRowVisible(widget, control.visible);
        else
            widget->setVisible(control.visible);
        widget->setEnabled(control.enabled);
    }
    // The group of the modern form's own controls shows while one of them does.
    if (modernGroup_) {
        // Asks the rows, not the widgets' isVisible, which is false for every child until the
        // dialog itself is shown.
        bool any = false;
        for (int row = 0; row < modernRows_->rowCount(); ++row)
            any = any || modernRows_->isRowVisible(row);
        modernGroup_->setVisible(any);
    }
    updating_ = false;
}

void WizardDialog::connectBrowseWeb(QAbstractButton* button, BrowseField field)
{
    const auto target = static_cast<std::int16_t>(field);
    connect(button, &QAbstractButton::clicked, this,
            [this, target] { session_.hostLink.browseWeb(session_, target, *this); });
}

// All lookups come before the first change, so a false result leaves the model and the widgets
// untouched.
bool WizardDialog::receiveBrowsedPage(std::int16_t target, const std::string& url)
{
    const BrowseTarget* fields = FindBrowseTarget(target);
    if (!fields || objectName() != QLatin1String(fields->form))
        return false;
    Control* box = form_->find(fields->box);
    Control* list = form_->find(fields->list);
    if (!box || !list)
        return false;
    box->text = url;
    form_->notifyChanged(*box);
    // Set after the change handler has run, so the list ends on this entry whatever the handler
    // did to it.
    list->current = kNoneType;
    showModel();
    return true;
}

void WizardDialog::ok()
{
    Outcome outcome = form_->generate(session_.snippetEnv());
    if (!outcome.ok()) {
        session_.desktop.show(outcome.refusal->message, outcome.refusal->title);
        return;
    }
    // The page receives this call's result, whereas the preview shows the generator's snippet as
    // it is.
    outcome.snippet = EditedSelection(session_, outcome.snippet);
    // After a failed or abandoned insertion the dialog stays as it is, so the author may
    // try again, preview or cancel.
    if (!session_.hostLink.insertIntoPage(session_, outcome.snippet))
        return;
    // Set before the program is ended: a close event arriving then would otherwise run cancel,
    // although the snippet is already in the page.
    ending_ = true;
    hide();
    session_.programEnd.end();
}

// Leaves the dialog open and ending_ unset, so it can be repeated after further changes.
void WizardDialog::preview()
{
    Outcome outcome = form_->generate(session_.snippetEnv());
    if (!outcome.ok()) {
        session_.desktop.show(outcome.refusal->message, outcome.refusal->title);
        return;
    }
    // Settings that pass the checks get the form's warning first, if it has one.
    if (std::optional<std::string> warning = form_->previewWarning())
        MaybeShowPreviewWarning(session_, *warning);
    ShowPreview(session_, outcome.snippet);
}

void WizardDialog::help()
{
    ShowHelpPage(session_, form_->helpTopic(), false);
}

void WizardDialog::cancel()
{
    // The selection is given back before the end of the program is requested.
    GiveBackSelection(session_, std::cout);
    ending_ = true;
    hide();
    session_.programEnd.end();
}

// Doesn't call QDialog's version, which would go through reject; cancel runs here at most once.
void WizardDialog::closeEvent(QCloseEvent* event)
{
    if (!ending_)
        cancel();
    event->accept();
}

// Escape arrives here without a close event, so it needs the same guard. The base version isn't
// needed to hide the dialog, as cancel does that.
void WizardDialog::reject()
{
    if (!ending_)
        cancel();
}

} // namespace caprello
