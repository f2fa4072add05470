#include "wizards/StatusText/StatusTextDialog.h"

#include "ui_StatusTextDialog.h"
#include "wizards/StatusText/StatusTextForm.h"

namespace caprello {

StatusTextDialog::StatusTextDialog(Session& session, QWidget* parent)
    : WizardDialog(session, std::make_unique<StatusTextForm>(), parent)
{
    Ui::frmStatusText ui;
    ui.setupUi(this);
    // The note on what current browsers show is read out with the text box it is about.
    ui.txtText->setAccessibleDescription(ui.lblBrowserNote->text());
    bind();
}

} // namespace caprello
