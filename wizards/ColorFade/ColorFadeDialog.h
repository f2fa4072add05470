#pragma once
// The Color Fade dialog, frmColorFade.

#include <memory>

#include "wizards/ColorFade/ColorFadeForm.h"
#include "wizards/WizardDialog.h"

namespace Ui {
class frmColorFade;
}

namespace caprello {

class ColorFadeDialog : public WizardDialog {
    Q_OBJECT
public:
    // Loads the dialog with its own form; shows nothing.
    explicit ColorFadeDialog(Session& session, QWidget* parent = nullptr);
    ~ColorFadeDialog() override;

    ColorFadeForm& model() { return static_cast<ColorFadeForm&>(form()); }

private:
    std::unique_ptr<Ui::frmColorFade> ui_;
};

} // namespace caprello
