#pragma once
// The commands that produce a snippet, by command word: the wizards and Last Modified.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "wizards/FormModel.h"

namespace caprello {

struct CommandForm {
    std::string_view word; // the dispatcher's word, upper case
    bool hasDialog;        // false for Last Modified, which is inserted directly
    // The form with its defaults; `today` is the date Current Date's examples show.
    std::unique_ptr<FormModel> (*makeForm)(const CalendarDate& today);
    std::string_view helpTopic; // the form's help page, help/<topic>.htm
    std::string_view title;     // the name messages give it ("Last Modified")
};

// The rows of wizards/catalog.tsv that make a snippet, in the order the dispatcher and
// caprello-snippet's help list them.
const std::vector<CommandForm>& CommandForms();

// The entry for an upper-case word, or null.
const CommandForm* FindCommandForm(std::string_view upperWord);

// Command words are compared after this mapping.
std::string UpperCase(std::string_view text);

// The Last Modified command: no controls, no checks.
class LastModifiedForm : public FormModel {
public:
    Outcome make(const SnippetEnv& env) override;
    std::string helpTopic() const override { return "index"; }
};

} // namespace caprello
