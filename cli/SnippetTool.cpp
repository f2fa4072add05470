#include "cli/SnippetTool.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>

#include "services/Snippet.h"
#include "wizards/Catalog.h"

namespace caprello {

namespace {

const char* kUsage =
    "Usage: caprello-snippet WORD [--old-editor] [--snippet-id ID] [--row NAME URL]... [--rows-from FILE]...\n"
    "                        [CONTROL=VALUE]...\n";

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
           "  --rows-from FILE   append one entry for each line of FILE: the name, a tab, the URL\n"
           "                     (for lists too long for a command line)\n"
           "\n"
           "Exit status: 0 snippet written, 1 a check refused the settings (its message on\n"
           "standard error) or standard output could not be written, 2 wrong use.\n"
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

// Appends the entries of a rows file to the form's list: one a line, the name and the URL
// separated by the first tab; a line may end in CR LF.
std::string ReadRowsFile(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    if (in.is_open()) {
        try {
            return std::string(std::istreambuf_iterator<char>(in), {});
        } catch (const std::ios_base::failure&) {   // a folder, or a read error
        }
    }
    throw WrongUse{"cannot read " + file};
}

void AddRowsFromFile(FormModel& form, std::string_view word, const std::string& file)
{
    const std::string text = ReadRowsFile(file);
    std::size_t start = 0;
    for (int line = 1; start < text.size(); ++line) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string_view entry(text.data() + start, end - start);
        if (!entry.empty() && entry.back() == '\r')
            entry.remove_suffix(1);
        const std::size_t tab = entry.find('\t');
        if (tab == std::string_view::npos)
            throw WrongUse{file + ":" + std::to_string(line) + ": a line needs a name and a URL separated by a tab"};
        if (!form.addRow(std::string(entry.substr(0, tab)), std::string(entry.substr(tab + 1))))
            throw WrongUse{std::string(word) + " has no list to add --rows-from entries to"};
        start = end + 1;
    }
}

// Flushes out; when it could not be written, says so on err. The exit status.
int Finish(std::ostream& out, std::ostream& err)
{
    out.flush();
    if (out)
        return 0;
    const int error = errno;
    err << "caprello-snippet: cannot write to standard output";
    if (error != 0)
        err << ": " << std::strerror(error);
    err << "\n";
    return 1;
}

} // namespace

int RunSnippetTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    errno = 0;
    for (const std::string& arg : args)
        if (arg == "--help") {
            PrintHelp(out);
            return Finish(out, err);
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
            } else if (arg == "--rows-from") {
                if (i + 1 >= args.size())
                    throw WrongUse{"--rows-from needs a file"};
                AddRowsFromFile(*form, entry->word, args[++i]);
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
        errno = 0;
        out << outcome.snippet;
        return Finish(out, err);
    } catch (const WrongUse& wrong) {
        err << "caprello-snippet: " << wrong.message << "\n" << kUsage << "Try 'caprello-snippet --help'.\n";
        return 2;
    }
}

} // namespace caprello
