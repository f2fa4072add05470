#include "wizards/Catalog.h"

#include <type_traits>

#include "generators/LastModified.h"
#include "modern/LastModified.h"
#include "modern/ModernSnippet.h"
// #include "wizards/<Name>/<Name>Form.h" for each wizard of the catalogue
#include "CommandFormIncludes.inc"

namespace caprello {

namespace {

// A form that shows today's date is made with it.
template <class Form>
std::unique_ptr<FormModel> Make(const CalendarDate& today)
{
    if constexpr (std::is_constructible_v<Form, int, int, int>)
        return std::make_unique<Form>(today.year, today.month, today.day);
    else
        return std::make_unique<Form>();
}

} // namespace

const std::vector<CommandForm>& CommandForms()
{
    static const std::vector<CommandForm> forms = {
    // {"WORD", has a dialog, &Make<NameForm>, "help topic"} for each row of the catalogue
#include "CommandForms.inc"
    };
    return forms;
}

// The comparison is exact: "clock" gives null, and matches only once UpperCase has made it
// "CLOCK".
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
    // Only a to z are changed, whatever the locale; digits and the bytes of accented letters stay
    // as they are.
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

Outcome LastModifiedForm::make(const SnippetEnv& env)
{
    return {IsModern(env) ? GenerateModernLastModified(env) : GenerateLastModified(env.oldEditor), std::nullopt};
}

} // namespace caprello
