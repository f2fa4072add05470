#pragma once
// The modal warning shown before previews that may look wrong in the preview page.

#include <QDialog>
#include <memory>

namespace Ui {
class frmPreviewWarning;
}

namespace caprello {

class PreviewWarningDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreviewWarningDialog(QWidget* parent = nullptr);
    ~PreviewWarningDialog() override;

    // Shows the warning modally until OK is clicked; true when "Never Show This Again" is ticked.
    bool ask(const QString& text);

    // OK is the only way out: Escape and the window frame do not close the dialog.
    void reject() override {}

private:
    std::unique_ptr<Ui::frmPreviewWarning> ui_;
};

} // namespace caprello
