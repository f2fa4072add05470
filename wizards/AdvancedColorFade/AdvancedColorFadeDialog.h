#pragma once
// The Advanced Color Fade dialog, frmAdvancedColorFade.

#include <memory>

#include "wizards/AdvancedColorFade/AdvancedColorFadeForm.h"
#include "wizards/WizardDialog.h"

namespace Ui {
class frmAdvancedColorFade;
}

namespace caprello {

class AdvancedColorFadeDialog : public WizardDialog {
    Q_OBJECT
public:
    // Loads the dialog with its own form, the method lists filled and "Pure" selected in
    // each; shows nothing.
    explicit AdvancedColorFadeDialog(Session& session, QWidget* parent = nullptr);
    ~AdvancedColorFadeDialog() override;

    AdvancedColorFadeForm& model() { return static_cast<AdvancedColorFadeForm&>(form()); }

private:
    std::unique_ptr<Ui::frmAdvancedColorFade> ui_;
};

} // namespace caprello
