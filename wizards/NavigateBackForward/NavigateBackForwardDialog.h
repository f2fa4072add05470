#pragma once
#include <QWidget>
#include <memory>

#include "wizards/NavigateBackForward/NavigateBackForwardForm.h"
#include "wizards/WizardDialog.h"

namespace Ui {
class frmGoBackForward;
}

namespace caprello {

// frmGoBackForward: a back and a forward control, each an image link or a button.
class NavigateBackForwardDialog : public WizardDialog {
    Q_OBJECT
public:
    explicit NavigateBackForwardDialog(Session& session, QWidget* parent = nullptr);
    ~NavigateBackForwardDialog() override;

private:
    NavigateBackForwardForm& model() { return static_cast<NavigateBackForwardForm&>(form()); }
    // The labels and Browse Web buttons, which the form model does not hold, take the
    // visibility and enabling of the field they stand beside.
    void followFields();

    std::unique_ptr<Ui::frmGoBackForward> ui_;
};

} // namespace caprello
