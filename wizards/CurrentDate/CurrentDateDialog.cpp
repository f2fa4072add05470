/*
 * Builds the Current Date dialog through a chain of constructors: today's date is split into
 * numbers, the numbers make a form, and the last constructor takes that form and sets up the
 * widgets.
 */
#include "wizards/CurrentDate/CurrentDateDialog.h"

#include "ui_CurrentDateDialog.h"

#include <QDate>

namespace caprello {

CurrentDateDialog::CurrentDateDialog(Session& session, QWidget* parent)
    : CurrentDateDialog(session, QDate::currentDate().year(), QDate::currentDate().month(), QDate::currentDate().day(),
                        parent)
{
}

CurrentDateDialog::CurrentDateDialog(Session& session, int year, int month, int day, QWidget* parent)
    : CurrentDateDialog(session, std::make_unique<CurrentDateForm>(year, month, day), parent)
{
}

// Ownership of the form moves on to WizardDialog; model() reaches it there afterwards.
CurrentDateDialog::CurrentDateDialog(Session& session, std::unique_ptr<CurrentDateForm> form, QWidget* parent)
    : WizardDialog(session, std::move(form), parent), ui_(std::make_unique<Ui::frmCurrentDate>())
{
    ui_->setupUi(this);
    bind();
}

CurrentDateDialog::~CurrentDateDialog() = default;

} // namespace caprello
