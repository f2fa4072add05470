/*
 * Builds the Text Scroll dialog; the local Ui object may go because setupUi makes widgets the
 * dialog owns.
 */
#include "wizards/TextScroll/TextScrollDialog.h"

#include "ui_TextScrollDialog.h"
#include "wizards/TextScroll/TextScrollForm.h"

namespace caprello {

TextScrollDialog::TextScrollDialog(Session& session, QWidget* parent)
    : WizardDialog(session, std::make_unique<TextScrollForm>(), parent)
{
    Ui::frmTextScroll ui;
    ui.setupUi(this);
    bind();
}

} // namespace caprello
