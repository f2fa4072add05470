/*
 * Builds the redirect dialog around a form that it creates and hands to the base class, then ties
 * each row's Browse Web button to that row's field.
 */
#include "wizards/BrowserRedirect/BrowserRedirectDialog.h"

#include "ui_BrowserRedirectDialog.h"
#include "wizards/BrowserRedirect/BrowserRedirectForm.h"

namespace caprello {

BrowserRedirectDialog::BrowserRedirectDialog(Session& session, QWidget* parent)
    : WizardDialog(session, std::make_unique<BrowserRedirectForm>(), parent)
{
    // A local is enough: the widgets setupUi makes are children of the dialog and outlive this
    // object.
    Ui::frmDetectBrowser ui;
    ui.setupUi(this);
    bind();
    // The Browse Web targets of the six rows, Netscape 2 to Internet Explorer 5.
    connectBrowseWeb(ui.btnBrowseWeb1, BrowseField::BrowserRedirectN2);
    connectBrowseWeb(ui.btnBrowseWeb2, BrowseField::BrowserRedirectN3);
    connectBrowseWeb(ui.btnBrowseWeb3, BrowseField::BrowserRedirectN4);
    connectBrowseWeb(ui.btnBrowseWeb4, BrowseField::BrowserRedirectI3);
    connectBrowseWeb(ui.btnBrowseWeb5, BrowseField::BrowserRedirectI4);
    connectBrowseWeb(ui.btnBrowseWeb6, BrowseField::BrowserRedirectI5);
}

} // namespace caprello
