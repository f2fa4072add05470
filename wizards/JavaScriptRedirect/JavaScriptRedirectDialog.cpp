#include "wizards/JavaScriptRedirect/JavaScriptRedirectDialog.h"

#include "ui_JavaScriptRedirectDialog.h"
#include "wizards/JavaScriptRedirect/JavaScriptRedirectForm.h"

namespace caprello {

JavaScriptRedirectDialog::JavaScriptRedirectDialog(Session& session, QWidget* parent)
    : WizardDialog(session, std::make_unique<JavaScriptRedirectForm>(), parent)
{
    Ui::frmDetectJScript ui;
    ui.setupUi(this);
    bind();
    connectBrowseWeb(ui.btnBrowseWeb, BrowseField::JavaScriptRedirectPage);
}

} // namespace caprello
