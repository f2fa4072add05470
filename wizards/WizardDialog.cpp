#include "wizards/WizardDialog.h"

#include <iostream>

#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "services/HyperlinkTypes.h"
#include "services/Preview.h"
#include "wizards/BrowseTargets.h"
#include "wizards/EditedSnippet.h"

namespace caprello {

namespace {

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string S(const QString& text)
{
    return text.toStdString();
}

// Runs an action on a left click of its widget and, for a widget that takes focus, on
// Enter, Return or Space; such a widget shows the style's focus frame while it has focus and
// is announced to screen readers with a press action.
class Activation : public QObject {
public:
    Activation(QWidget* widget, std::function<void()> act, bool keyboard, QAccessible::Role role)
        : QObject(widget), widget_(widget), act_(std::move(act)), keyboard_(keyboard), role_(role)
    {
        widget->installEventFilter(this);
        if (keyboard)
            widget->setFocusPolicy(Qt::StrongFocus);
    }

    void activate() { act_(); }
    bool keyboard() const { return keyboard_; }
    QAccessible::Role role() const { return role_; }

    // A key sequence that activates the widget from anywhere in its window.
    void addShortcut(const QKeySequence& keys)
    {
        auto* shortcut = new QShortcut(keys, widget_->window());
        QObject::connect(shortcut, &QShortcut::activated, this, [this] { act_(); });
        if (shortcut_.isEmpty())
            shortcut_ = keys;
    }
    const QKeySequence& shortcut() const { return shortcut_; }

    // The activation of a widget, or null.
    static Activation* of(const QObject* object)
    {
        for (QObject* child : object->children())
            if (auto* activation = dynamic_cast<Activation*>(child))
                return activation;
        return nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                act_();
                return true;
            }
            break;
        case QEvent::KeyPress:
            if (keyboard_ && IsActivationKey(*static_cast<QKeyEvent*>(event))) {
                act_();
                return true;
            }
            break;
        case QEvent::Paint:
            if (keyboard_ && widget_->hasFocus() && !painting_) {
                paintWithFocusFrame(event);
                return true;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool IsActivationKey(const QKeyEvent& key)
    {
        const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
        return !key.isAutoRepeat() && held == Qt::NoModifier &&
               (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Space);
    }

    // The widget paints itself, then the style's focus frame goes round it.
    void paintWithFocusFrame(QEvent* event)
    {
        painting_ = true;
        QCoreApplication::sendEvent(widget_, event);
        painting_ = false;
        QPainter painter(widget_);
        QStyleOptionFocusRect option;
        option.initFrom(widget_);
        option.backgroundColor = widget_->palette().color(widget_->backgroundRole());
        widget_->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, widget_);
    }

    QWidget* widget_;
    std::function<void()> act_;
    bool keyboard_;
    QAccessible::Role role_;
    QKeySequence shortcut_;
    bool painting_ = false;
};

// What a screen reader sees of a widget with a keyboard activation: its role (a link, a
// button), its name (a label's text unless named otherwise), a press action and its key.
class ActivationAccessible : public QAccessibleWidget {
public:
    ActivationAccessible(QWidget* widget, Activation& activation)
        : QAccessibleWidget(widget, activation.role()), activation_(activation)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            if (auto* label = qobject_cast<QLabel*>(widget()))
                return label->text();
        if (t == QAccessible::Accelerator && !activation_.shortcut().isEmpty())
            return activation_.shortcut().toString(QKeySequence::NativeText);
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction())
            activation_.activate();
        else
            QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == pressAction() && !activation_.shortcut().isEmpty())
            return {activation_.shortcut().toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    Activation& activation_;
};

QAccessibleInterface* ActivationAccessibleFactory(const QString& /*className*/, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    Activation* activation = widget ? Activation::of(widget) : nullptr;
    if (!activation || !activation->keyboard())
        return nullptr;
    return new ActivationAccessible(widget, *activation);
}

Activation* Activate(QWidget* widget, std::function<void()> act, bool keyboard, QAccessible::Role role)
{
    auto* activation = new Activation(widget, std::move(act), keyboard, role);
    if (keyboard) {
        QAccessible::installFactory(&ActivationAccessibleFactory);   // installed once however often asked
        // The widget may have been described already (setting up the form's texts does that
        // while a screen reader listens): drop that, so the next look finds the activation.
        if (QAccessibleInterface* described = QAccessible::queryAccessibleInterface(widget);
            described && !dynamic_cast<ActivationAccessible*>(described))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(described));
    }
    return activation;
}

} // namespace

void OnLeftClick(QWidget* widget, std::function<void()> clicked)
{
    Activate(widget, std::move(clicked), false, QAccessible::NoRole);
}

void MakeLinkLabel(QLabel* label, std::function<void()> clicked, const QKeySequence& accessKey)
{
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    label->setCursor(Qt::PointingHandCursor);
    Activation* activation = Activate(label, std::move(clicked), true, QAccessible::Link);
    if (!accessKey.isEmpty())
        activation->addShortcut(accessKey);
}

void MakeColourBox(QWidget* box, std::function<void()> clicked)
{
    box->setCursor(Qt::PointingHandCursor);
    Activate(box, std::move(clicked), true, QAccessible::Button);
}

QString ColourName(const Rgb& colour)
{
    return QColor(colour.red, colour.green, colour.blue).name(QColor::HexRgb).toUpper();
}

WizardDialog::WizardDialog(Session& session, std::unique_ptr<FormModel> form, QWidget* parent)
    : QDialog(parent), session_(session), form_(std::move(form))
{
}

WizardDialog::~WizardDialog() = default;

void WizardDialog::bind()
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ApplySnippetEdit(session_, *form_);
    for (const Control& control : form_->controls()) {
        QWidget* widget = findChild<QWidget*>(Q(control.name));
        Q_ASSERT_X(widget, "WizardDialog::bind", control.name.c_str());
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
        MakeLinkLabel(label, [this] { preview(); }, QKeySequence(Qt::ALT | Qt::Key_P));
    if (auto* label = findChild<QLabel*>("lblHelp")) {
        MakeLinkLabel(label, [this] { help(); }, QKeySequence(Qt::ALT | Qt::Key_H));
        Activation::of(label)->addShortcut(QKeySequence(QKeySequence::HelpContents));
    }
    showModel();
    // A size laid out in the form is kept (grown to fit); otherwise the layout decides.
    setFixedSize(testAttribute(Qt::WA_Resized) ? sizeHint().expandedTo(size()) : sizeHint());
}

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
        if (!group)
            group = new QButtonGroup(this);
        group->addButton(option);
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
            int row = list->row(item);
            if (row >= 0 && row < static_cast<int>(control.rowChecked.size()))
                control.rowChecked[row] = item->checkState() == Qt::Checked;
            changed();
        });
    }
}

void WizardDialog::controlChanged(Control& control)
{
    if (updating_)
        return;
    form_->notifyChanged(control);
    showModel();
}

void WizardDialog::showModel()
{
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
            if (control.maxLength > 0)
                edit->setMaxLength(control.maxLength);
            if (edit->text() != text)
                edit->setText(text);
        } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
            if (edit->toPlainText() != text)
                edit->setPlainText(text);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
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
            button->setChecked(control.checked);
            if (control.kind == Control::Kind::OptionButton) {
                // Tab reaches a group at its chosen option, as Qt does once an option had focus.
                const Qt::FocusPolicy policy = button->focusPolicy();
                button->setFocusPolicy(control.checked ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                       : Qt::FocusPolicy(policy & ~Qt::TabFocus));
            }
        } else if (auto* slider = qobject_cast<QSlider*>(widget)) {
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
            for (int row = 0; row < list->count(); ++row)
                list->item(row)->setCheckState(control.rowChecked[row] ? Qt::Checked : Qt::Unchecked);
        }
        widget->setVisible(control.visible);
        widget->setEnabled(control.enabled);
    }
    updating_ = false;
}

void WizardDialog::connectBrowseWeb(QAbstractButton* button, std::int16_t target)
{
    connect(button, &QAbstractButton::clicked, this, [this, target] { session_.hostLink.browseWeb(session_, target, *this); });
}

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
    outcome.snippet = EditedSelection(session_, outcome.snippet);
    // After a failed or abandoned insertion the dialog stays as it is, so the author may
    // try again, preview or cancel.
    if (!session_.hostLink.insertIntoPage(session_, outcome.snippet))
        return;
    ending_ = true;
    hide();
    session_.programEnd.end();
}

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
    GiveBackSelection(session_, std::cout);
    ending_ = true;
    hide();
    session_.programEnd.end();
}

void WizardDialog::closeEvent(QCloseEvent* event)
{
    if (!ending_)
        cancel();
    event->accept();
}

void WizardDialog::reject()
{
    if (!ending_)
        cancel();
}

} // namespace caprello
