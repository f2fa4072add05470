#include "wizards/Dialogs.h"

#include "wizards/StatusText/StatusTextDialog.h"
#include "wizards/TextScroll/TextScrollDialog.h"
#include "wizards/WavyText/WavyTextDialog.h"

namespace caprello {

namespace {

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
    {"WAVYTEXT", &Make<WavyTextDialog>},
    {"TEXTSCROLL", &Make<TextScrollDialog>},
    {"STATUSTEXT", &Make<StatusTextDialog>},
};

} // namespace

std::unique_ptr<QWidget> MakeWizardDialog(Session& session, std::string_view word)
{
    for (const DialogRow& row : kDialogs)
        if (row.word == word)
            return row.make(session);
    return nullptr;
}

} // namespace caprello
