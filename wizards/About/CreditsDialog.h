#pragma once
// frmSecret: the credits, reached by a hidden gesture on the Jump List's Preview link.

#include <QDialog>
#include <QPointer>
#include <memory>

namespace Ui {
class frmSecret;
}

namespace caprello {

class CreditsDialog : public QDialog {
    Q_OBJECT
public:
    explicit CreditsDialog(QWidget* parent = nullptr);
    ~CreditsDialog() override;

private:
    std::unique_ptr<Ui::frmSecret> ui_;
};

// The gesture that opens the credits: a press of the right button with exactly Ctrl and
// Alt held (Shift not held).
bool IsCreditsGesture(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

// The credits of one owner window: loaded at the first showing, hidden by Close, shown
// again by the next call.
class Credits {
public:
    explicit Credits(QWidget* owner) : owner_(owner) {}
    // Shows the credits modelessly, centred on the screen.
    void show();
    // The loaded dialog, or null before the first showing.
    CreditsDialog* dialog() const { return dialog_; }

private:
    QWidget* owner_;
    QPointer<CreditsDialog> dialog_; // owned by the owner window
};

// Makes a press of the credits gesture on the widget (the Jump List's Preview link) show
// the credits, owned by the widget's window.
void AddCreditsGesture(QWidget* widget);

} // namespace caprello
