/*
 * Opens a small credits window when a watched widget gets a right press with Ctrl and Alt held.
 * AddCreditsGesture() installs an event filter, which tests each mouse press and asks its Credits
 * object to show the dialog. The dialog is built on the first showing and then reused, since its
 * Close button only hides it.
 */
#include "wizards/About/CreditsDialog.h"

#include <QMouseEvent>
#include <QScreen>

#include "services/Snippet.h"
#include "ui_CreditsDialog.h"

namespace caprello {

namespace {

// Watches a widget for the credits gesture.
class CreditsGesture : public QObject {
public:
    // The widget owns the filter, so both go together. Its window is read once, here, so the
    // widget must already sit in its final window.
    explicit CreditsGesture(QWidget* widget) : QObject(widget), credits_(widget->window()) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* press = static_cast<QMouseEvent*>(event);
            if (IsCreditsGesture(press->button(), press->modifiers()))
                credits_.show();
        }
        // The press is passed on even when it opened the credits, so the widget still handles it.
        return QObject::eventFilter(watched, event);
    }

private:
    Credits credits_;
};

} // namespace

CreditsDialog::CreditsDialog(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::frmSecret>())
{
    ui_->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ui_->lblGeneralInfo->setText(QString::fromStdString(
        "Caprello was created in 2026 by the Caprello developers of the Orvanta team, at home on the web at " +
        std::string(kMakerSite) + "."));
    setFixedSize(sizeHint().expandedTo(size())); // sized once the text is in
    connect(ui_->btnClose, &QPushButton::clicked, this, &QDialog::hide);
}

CreditsDialog::~CreditsDialog() = default;

bool IsCreditsGesture(Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // Only Shift, Ctrl and Alt count, as in the three-bit shift state of a mouse press.
    const Qt::KeyboardModifiers held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return button == Qt::RightButton && held == (Qt::ControlModifier | Qt::AltModifier);
}

void Credits::show()
{
    // The QPointer turns null if the owner window deletes the dialog. Centring happens only on
    // creation, so a dialog the user has moved keeps its place.
    if (!dialog_) {
        dialog_ = new CreditsDialog(owner_);
        if (QScreen* screen = dialog_->screen())
            dialog_->move(screen->availableGeometry().center() - dialog_->rect().center());
    }
    dialog_->show();
    dialog_->raise();
}

void AddCreditsGesture(QWidget* widget)
{
    widget->installEventFilter(new CreditsGesture(widget));
}

} // namespace caprello
