/*
 * Declares the Clock dialog, which owns its generated widgets and hands its ClockForm to the base
 * class.
 */
#pragma once
// The Clock dialog, frmClock.

#include <memory>

#include "wizards/Clock/ClockForm.h"
#include "wizards/WizardDialog.h"

namespace Ui {
class frmClock;
}

namespace caprello {

class ClockDialog : public WizardDialog {
    Q_OBJECT
public:
    explicit ClockDialog(Session& session, QWidget* parent = nullptr);
    ~ClockDialog() override;

    // The cast is unchecked; it relies on the constructor's choice of form.
    ClockForm& model() { return static_cast<ClockForm&>(form()); }

private:
    std::unique_ptr<Ui::frmClock> ui_;
};

} // namespace caprello
