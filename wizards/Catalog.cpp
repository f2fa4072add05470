#include "wizards/Catalog.h"

#include "generators/LastModified.h"
#include "wizards/AdvancedColorFade/AdvancedColorFadeForm.h"
#include "wizards/BrowserRedirect/BrowserRedirectForm.h"
#include "wizards/Clock/ClockForm.h"
#include "wizards/ColorFade/ColorFadeForm.h"
#include "wizards/CurrentDate/CurrentDateForm.h"
#include "wizards/CurrentTime/CurrentTimeForm.h"
#include "wizards/DocumentInfo/DocumentInfoForm.h"
#include "wizards/JavaScriptRedirect/JavaScriptRedirectForm.h"
#include "wizards/JumpList/JumpListForm.h"
#include "wizards/NavigateBackForward/NavigateBackForwardForm.h"
#include "wizards/PopUpWindow/PopUpWindowForm.h"
#include "wizards/StatusText/StatusTextForm.h"
#include "wizards/TextScroll/TextScrollForm.h"
#include "wizards/WavyText/WavyTextForm.h"

namespace caprello {

namespace {

template <class Form>
std::unique_ptr<FormModel> Make(const CalendarDate&)
{
    return std::make_unique<Form>();
}

std::unique_ptr<FormModel> MakeCurrentDate(const CalendarDate& today)
{
    return std::make_unique<CurrentDateForm>(today.year, today.month, today.day);
}

} // namespace

const std::vector<CommandForm>& CommandForms()
{
    static const std::vector<CommandForm> forms = {
        {"LASTMODIFIED", false, &Make<LastModifiedForm>},
        {"COLORFADE", true, &Make<ColorFadeForm>},
        {"ADVANCEDCOLORFADE", true, &Make<AdvancedColorFadeForm>},
        {"WAVYTEXT", true, &Make<WavyTextForm>},
        {"TEXTSCROLL", true, &Make<TextScrollForm>},
        {"STATUSTEXT", true, &Make<StatusTextForm>},
        {"CLOCK", true, &Make<ClockForm>},
        {"CURRENTDATE", true, &MakeCurrentDate},
        {"CURRENTTIME", true, &Make<CurrentTimeForm>},
        {"DOCUMENTINFO", true, &Make<DocumentInfoForm>},
        {"BROWSERREDIRECT", true, &Make<BrowserRedirectForm>},
        {"JAVASCRIPTREDIRECT", true, &Make<JavaScriptRedirectForm>},
        {"NAVIGATEBACKFORWARD", true, &Make<NavigateBackForwardForm>},
        {"FLOATINGWINDOW", true, &Make<PopUpWindowForm>},
        {"JUMPLIST", true, &Make<JumpListForm>},
    };
    return forms;
}

const CommandForm* FindCommandForm(std::string_view upperWord)
{
    for (const CommandForm& form : CommandForms())
        if (form.word == upperWord)
            return &form;
    return nullptr;
}

std::string UpperCase(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

Outcome LastModifiedForm::make(const SnippetEnv& env)
{
    return {GenerateLastModified(env.oldEditor), std::nullopt};
}

} // namespace caprello
