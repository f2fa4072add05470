/*
 * Gives the base class a DocumentInfoForm for values and checks, then creates the widgets before
 * bind() runs.
 */
#include "wizards/DocumentInfo/DocumentInfoDialog.h"

#include "ui_DocumentInfoDialog.h"

namespace caprello {

DocumentInfoDialog::DocumentInfoDialog(Session& session, QWidget* parent)
    : WizardDialog(session, std::make_unique<DocumentInfoForm>(), parent), ui_(std::make_unique<Ui::frmDocumentInfo>())
{
    ui_->setupUi(this);
    bind();
}

// Defaulted here, where Ui::frmDocumentInfo is complete, because destroying ui_ needs the full
// type.
DocumentInfoDialog::~DocumentInfoDialog() = default;

} // namespace caprello
