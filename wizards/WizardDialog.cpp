#include "wizards/WizardDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>

#include "app/Caprello.h"
#include "app/PageList.h"
#include "services/HyperlinkTypes.h"
#include "services/Preview.h"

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

class ClickFilter : public QObject {
public:
    ClickFilter(QWidget* widget, std::function<void()> clicked) : QObject(widget), clicked_(std::move(clicked)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            clicked_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> clicked_;
};

} // namespace

void OnLeftClick(QWidget* widget, std::function<void()> clicked)
{
    widget->installEventFilter(new ClickFilter(widget, std::move(clicked)));
}

void MakeLinkLabel(QLabel* label, std::function<void()> clicked)
{
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    label->setCursor(Qt::PointingHandCursor);
    OnLeftClick(label, std::move(clicked));
}

WizardDialog::WizardDialog(Session& session, std::unique_ptr<FormModel> form, QWidget* parent)
    : QDialog(parent), session_(session), form_(std::move(form))
{
}

WizardDialog::~WizardDialog() = default;

void WizardDialog::bind()
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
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
        MakeLinkLabel(label, [this] { preview(); });
    if (auto* label = findChild<QLabel*>("lblHelp"))
        MakeLinkLabel(label, [this] { help(); });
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
        option->setAutoExclusive(false);   // the model keeps each group exclusive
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
    connect(button, &QAbstractButton::clicked, this, [this, target] { OpenBrowseWeb(session_, target, *this); });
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
    // After a failed or abandoned insertion the dialog stays as it is, so the author may
    // try again, preview or cancel.
    if (!InsertIntoPage(session_, outcome.snippet))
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
