#include "cli/SnippetTool.h"

#include <memory>
#include <ostream>
#include <sstream>

#include "services/Snippet.h"
#include "wizards/Catalog.h"

namespace caprello {

namespace {

const char* kUsage =
    "Usage: caprello-snippet WORD [--old-editor] [--snippet-id ID] [--row NAME URL]... [CONTROL=VALUE]...\n";

std::string KindText(const Control& c)
{
    using Kind = Control::Kind;
    switch (c.kind) {
    case Kind::TextBox: return "text";
    case Kind::EditableCombo: return "text or list item";
    case Kind::DropDownList: return "list item or #N";
    case Kind::CheckBox: return "1 or 0";
    case Kind::OptionButton: return "1 selects";
    case Kind::Slider: return std::to_string(c.minimum) + " to " + std::to_string(c.maximum);
    case Kind::ColourBox: return "#RRGGBB";
    case Kind::CheckList: return "rows, separated by commas";
    }
    return {};
}

void PrintHelp(std::ostream& out)
{
    out << kUsage
        << "\n"
           "Runs a wizard without its dialog: each CONTROL=VALUE sets one control of the dialog,\n"
           "in the order given, then OK is pressed. The text OK would insert into the page is\n"
           "written to standard output.\n"
           "\n"
           "  --old-editor       generate as for the oldest editor (no component wrapper)\n"
           "  --snippet-id ID    use ID (1 to 7 digits, first not 0) for every snippet id\n"
           "  --row NAME URL     append one entry to the wizard's list\n"
           "  --version          print the version and exit\n"
           "\n"
           "Exit status: 0 snippet written, 1 a check refused the settings (its message on\n"
           "standard error), 2 wrong use.\n"
           "\n"
           "Words and their controls:\n";
    for (const CommandForm& entry : CommandForms()) {
        out << "  " << entry.word << "\n";
        std::unique_ptr<FormModel> form = entry.makeForm();
        if (form->controls().empty())
            out << "      (no controls)\n";
        for (const Control& control : form->controls())
            out << "      " << control.name << "  (" << KindText(control) << ")\n";
    }
}

struct WrongUse {
    std::string message;
};

} // namespace

int RunSnippetTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    for (const std::string& arg : args)
        if (arg == "--help") {
            PrintHelp(out);
            return 0;
        } else if (arg == "--version") {
            out << "caprello-snippet " << CAPRELLO_VERSION << "\n";
            return 0;
        }
    try {
        if (args.empty())
            throw WrongUse{"no command word given"};
        const CommandForm* entry = FindCommandForm(UpperCase(args[0]));
        if (!entry)
            throw WrongUse{"unknown command word " + args[0]};
        std::unique_ptr<FormModel> form = entry->makeForm();

        bool oldEditor = false;
        std::unique_ptr<SnippetIdSource> ids = std::make_unique<ClockSnippetIds>();
        for (std::size_t i = 1; i < args.size(); ++i) {
            const std::string& arg = args[i];
            if (arg == "--old-editor") {
                oldEditor = true;
            } else if (arg == "--snippet-id") {
                if (i + 1 >= args.size() || !IsSnippetId(args[i + 1]))
                    throw WrongUse{"--snippet-id needs 1 to 7 digits, the first not 0"};
                ids = std::make_unique<FixedSnippetId>(args[++i]);
            } else if (arg == "--row") {
                if (i + 2 >= args.size())
                    throw WrongUse{"--row needs a name and a URL"};
                if (!form->addRow(args[i + 1], args[i + 2]))
                    throw WrongUse{std::string(entry->word) + " has no list to add --row entries to"};
                i += 2;
            } else if (std::size_t equals = arg.find('='); equals != std::string::npos && arg.rfind("--", 0) != 0) {
                if (auto error = SetControlFromText(*form, arg.substr(0, equals), arg.substr(equals + 1)))
                    throw WrongUse{*error};
            } else {
                throw WrongUse{"unknown option " + arg};
            }
        }

        Outcome outcome = form->generate({oldEditor, *ids});
        if (!outcome.ok()) {
            err << outcome.refusal->message << "\n";
            return 1;
        }
        out << outcome.snippet;
        out.flush();
        return out ? 0 : 1;
    } catch (const WrongUse& wrong) {
        err << "caprello-snippet: " << wrong.message << "\n" << kUsage << "Try 'caprello-snippet --help'.\n";
        return 2;
    }
}

} // namespace caprello
