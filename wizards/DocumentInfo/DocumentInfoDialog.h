/*
 * Pairs a DocumentInfoForm, handed to the base class, with the widgets that show it.
 */
#pragma once
// The Document Info dialog, frmDocumentInfo.

#include <memory>

#include "wizards/DocumentInfo/DocumentInfoForm.h"
#include "wizards/WizardDialog.h"

namespace Ui {
// Declared only, so users of the dialog need not include the generated header.
class frmDocumentInfo;
}

namespace caprello {

class DocumentInfoDialog : public WizardDialog {
    Q_OBJECT
public:
    explicit DocumentInfoDialog(Session& session, QWidget* parent = nullptr);
    ~DocumentInfoDialog() override;

    // The cast holds because the constructor gives the base class a DocumentInfoForm.
    DocumentInfoForm& model() { return static_cast<DocumentInfoForm&>(form()); }

private:
    std::unique_ptr<Ui::frmDocumentInfo> ui_;
};

} // namespace caprello
