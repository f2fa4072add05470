/*
 * Builds the Clock dialog on a ClockForm, creating the widgets with setupUi before bind runs.
 */
#include "wizards/Clock/ClockDialog.h"

#include "ui_ClockDialog.h"

namespace caprello {

ClockDialog::ClockDialog(Session& session, QWidget* parent)
    : WizardDialog(session, std::make_unique<ClockForm>(), parent), ui_(std::make_unique<Ui::frmClock>())
{
    ui_->setupUi(this);
    bind();
}

ClockDialog::~ClockDialog() = default;

} // namespace caprello
