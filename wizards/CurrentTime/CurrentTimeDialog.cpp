/*
 * Gives the base class a CurrentTimeForm for values and checks, then creates the widgets before
 * bind() runs.
 */
#include "wizards/CurrentTime/CurrentTimeDialog.h"

#include "ui_CurrentTimeDialog.h"

namespace caprello {

CurrentTimeDialog::CurrentTimeDialog(Session& session, QWidget* parent)
    : WizardDialog(session, std::make_unique<CurrentTimeForm>(), parent), ui_(std::make_unique<Ui::frmCurrentTime>())
{
    ui_->setupUi(this);
    bind();
}

// Defaulted here, where Ui::frmCurrentTime is complete, because destroying ui_ needs the full
// type.
CurrentTimeDialog::~CurrentTimeDialog() = default;

} // namespace caprello
