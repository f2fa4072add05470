#include "wizards/Dialogs.h"

// #include "wizards/<Name>/<Name>Dialog.h" for each dialog of the catalogue
#include "WizardDialogIncludes.inc"

namespace caprello {

namespace {

// Each instantiation has the same signature whatever the dialog's class, which lets its address
// fit DialogRow::make. No parent is passed, and the caller owns the result.
template <class Dialog>
std::unique_ptr<QWidget> Make(Session& session)
{
    return std::make_unique<Dialog>(session);
}

struct DialogRow {
    std::string_view word;
    std::unique_ptr<QWidget> (*make)(Session&);
};

const DialogRow kDialogs[] = {
// {"WORD", &Make<NameDialog>} for each row of the catalogue with a dialog
#include "WizardDialogs.inc"
};

} // namespace

std::unique_ptr<QWidget> MakeWizardDialog(Session& session, std::string_view word)
{
    // The comparison is exact, including case: "CLOCK" matches the sixth row, while "clock" runs
    // through the table and gives null.
    for (const DialogRow& row : kDialogs)
        if (row.word == word)
            return row.make(session);
    return nullptr;
}

} // namespace caprello
