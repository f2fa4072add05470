#include "wizards/StatusText/StatusTextDialog.h"

#include "ui_StatusTextDialog.h"
#include "wizards/StatusText/StatusTextForm.h"

namespace caprello {

StatusTextDialog::StatusTextDialog(Session& session, QWidget* parent)
    : WizardDialog(session, std::make_unique<StatusTextForm>(), parent)
{
    Ui::frmStatusText ui;
    ui.setupUi(this);
    bind();
}

} // namespace caprello
