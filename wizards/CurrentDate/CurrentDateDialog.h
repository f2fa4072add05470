#pragma once
// The Current Date dialog, frmCurrentDate.

#include <memory>

#include "wizards/CurrentDate/CurrentDateForm.h"
#include "wizards/WizardDialog.h"

namespace Ui {
class frmCurrentDate;
}

namespace caprello {

class CurrentDateDialog : public WizardDialog {
    Q_OBJECT
public:
    // The format list shows examples of today's date.
    explicit CurrentDateDialog(Session& session, QWidget* parent = nullptr);
    // The format list shows examples of the given date (month 1 to 12, day 1 to 31).
    CurrentDateDialog(Session& session, int year, int month, int day, QWidget* parent = nullptr);
    ~CurrentDateDialog() override;

    CurrentDateForm& model() { return static_cast<CurrentDateForm&>(form()); }

private:
    CurrentDateDialog(Session& session, std::unique_ptr<CurrentDateForm> form, QWidget* parent);

    std::unique_ptr<Ui::frmCurrentDate> ui_;
};

} // namespace caprello
