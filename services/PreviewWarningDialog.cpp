/*
 * Shows a warning in a fixed-size modal window and returns whether its check box was ticked,
 * however the window was closed.
 */
#include "services/PreviewWarningDialog.h"

#include "ui_PreviewWarningDialog.h"

namespace caprello {

PreviewWarningDialog::PreviewWarningDialog(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      ui_(std::make_unique<Ui::frmPreviewWarning>())
{
    ui_->setupUi(this);
    setFixedSize(sizeHint());
    connect(ui_->btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

// Defined here because deleting the form through ui_ needs its complete type.
PreviewWarningDialog::~PreviewWarningDialog() = default;

bool PreviewWarningDialog::ask(const QString& text)
{
    ui_->lblWarningMessage->setText(text);
    exec();
    return ui_->chkDontShow->isChecked();
}

} // namespace caprello
