#pragma once
// The Pop-Up Window dialog, frmFloatingWindow.

#include <memory>

#include "wizards/PopUpWindow/PopUpWindowForm.h"
#include "wizards/WizardDialog.h"

namespace Ui {
class frmFloatingWindow;
}

namespace caprello {

class PopUpWindowDialog : public WizardDialog {
    Q_OBJECT
public:
    // Loads the dialog with its own form; shows nothing.
    explicit PopUpWindowDialog(Session& session, QWidget* parent = nullptr);
    ~PopUpWindowDialog() override;

    PopUpWindowForm& model() { return static_cast<PopUpWindowForm&>(form()); }

private:
    // The labels and the image's Browse Web button appear with the field they belong to.
    void showActivationLabels();

    std::unique_ptr<Ui::frmFloatingWindow> ui_;
};

} // namespace caprello
