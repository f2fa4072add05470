/*
 * Hands WizardDialog a new form to own, then creates the widgets; setupUi() comes before bind(),
 * so the controls exist by then.
 */
#include "wizards/AdvancedColorFade/AdvancedColorFadeDialog.h"

#include "ui_AdvancedColorFadeDialog.h"

namespace caprello {

AdvancedColorFadeDialog::AdvancedColorFadeDialog(Session& session, QWidget* parent)
    : WizardDialog(session, std::make_unique<AdvancedColorFadeForm>(), parent),
      ui_(std::make_unique<Ui::frmAdvancedColorFade>())
{
    ui_->setupUi(this);
    bind();
}

AdvancedColorFadeDialog::~AdvancedColorFadeDialog() = default;

} // namespace caprello
