#include "wizards/Catalog.h"

#include "generators/LastModified.h"
#include "wizards/StatusText/StatusTextForm.h"
#include "wizards/TextScroll/TextScrollForm.h"
#include "wizards/WavyText/WavyTextForm.h"

namespace caprello {

namespace {

template <class Form>
std::unique_ptr<FormModel> Make()
{
    return std::make_unique<Form>();
}

} // namespace

const std::vector<CommandForm>& CommandForms()
{
    static const std::vector<CommandForm> forms = {
        {"LASTMODIFIED", false, &Make<LastModifiedForm>},
        {"WAVYTEXT", true, &Make<WavyTextForm>},
        {"TEXTSCROLL", true, &Make<TextScrollForm>},
        {"STATUSTEXT", true, &Make<StatusTextForm>},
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

Outcome LastModifiedForm::generate(const SnippetEnv& env)
{
    return {GenerateLastModified(env.oldEditor), std::nullopt};
}

} // namespace caprello
