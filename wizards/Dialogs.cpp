/*
 * Turns a command word into a newly built dialog by means of a table that pairs words with
 * creating functions. MakeWizardDialog compares the word with the rows in order and calls the
 * function of the first match, so no other dialog is constructed. A new wizard needs its include
 * and a row in the table.
 */
#include "wizards/Dialogs.h"

#include "wizards/About/AboutDialog.h"
#include "wizards/AdvancedColorFade/AdvancedColorFadeDialog.h"
#include "wizards/BrowserRedirect/BrowserRedirectDialog.h"
#include "wizards/Clock/ClockDialog.h"
#include "wizards/ColorFade/ColorFadeDialog.h"
#include "wizards/CurrentDate/CurrentDateDialog.h"
#include "wizards/CurrentTime/CurrentTimeDialog.h"
#include "wizards/DocumentInfo/DocumentInfoDialog.h"
#include "wizards/JavaScriptRedirect/JavaScriptRedirectDialog.h"
#include "wizards/JumpList/JumpListDialog.h"
#include "wizards/NavigateBackForward/NavigateBackForwardDialog.h"
#include "wizards/PopUpWindow/PopUpWindowDialog.h"
#include "wizards/StatusText/StatusTextDialog.h"
#include "wizards/TextScroll/TextScrollDialog.h"
#include "wizards/WavyText/WavyTextDialog.h"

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

// The word need not match the class name: FLOATINGWINDOW opens PopUpWindowDialog.
const DialogRow kDialogs[] = {
    {"COLORFADE", &Make<ColorFadeDialog>},
    {"ADVANCEDCOLORFADE", &Make<AdvancedColorFadeDialog>},
    {"WAVYTEXT", &Make<WavyTextDialog>},
    {"TEXTSCROLL", &Make<TextScrollDialog>},
    {"STATUSTEXT", &Make<StatusTextDialog>},
    {"CLOCK", &Make<ClockDialog>},
    {"CURRENTDATE", &Make<CurrentDateDialog>},
    {"CURRENTTIME", &Make<CurrentTimeDialog>},
    {"DOCUMENTINFO", &Make<DocumentInfoDialog>},
    {"BROWSERREDIRECT", &Make<BrowserRedirectDialog>},
    {"JAVASCRIPTREDIRECT", &Make<JavaScriptRedirectDialog>},
    {"NAVIGATEBACKFORWARD", &Make<NavigateBackForwardDialog>},
    {"FLOATINGWINDOW", &Make<PopUpWindowDialog>},
    {"JUMPLIST", &Make<JumpListDialog>},
    {"ABOUT", &Make<AboutDialog>},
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
