/*
 * Pairs a CurrentTimeForm, handed to the base class, with the widgets that show it.
 */
#pragma once
// The Current Time dialog, frmCurrentTime.

#include <memory>

#include "wizards/CurrentTime/CurrentTimeForm.h"
#include "wizards/WizardDialog.h"

namespace Ui {
// Declared only, so users of the dialog need not include the generated header.
class frmCurrentTime;
}

namespace caprello {

class CurrentTimeDialog : public WizardDialog {
    Q_OBJECT
public:
    explicit CurrentTimeDialog(Session& session, QWidget* parent = nullptr);
    ~CurrentTimeDialog() override;

    // The cast holds because the constructor gives the base class a CurrentTimeForm.
    CurrentTimeForm& model() { return static_cast<CurrentTimeForm&>(form()); }

private:
    std::unique_ptr<Ui::frmCurrentTime> ui_;
};

} // namespace caprello
