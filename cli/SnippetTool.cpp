/*
 * Runs a wizard's form from a command line and prints the snippet it makes. RunSnippetTool first
 * looks for a request for help or the version, then hands --read and --refresh to their own
 * functions, and otherwise takes the arguments as a wizard's word with its settings:
 * PrepareSnippet checks them, GeneratePrepared gives a snippet or a refusal, and Finish flushes
 * the result. Messages go to err, so out can be piped straight into a page. errno is cleared
 * before output is written, because Finish reads it to explain a failed write.
 */
#include "cli/SnippetTool.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <iostream>
#include <memory>
#include <ostream>
#include <sstream>

#include "cli/ReadTool.h"
#include "platform/ClockSnippetIds.h"
#include "platform/Files.h"
#include "readers/Refresh.h"
#include "readers/SnippetCommand.h"
#include "services/Snippet.h"
#include "wizards/Catalog.h"

namespace caprello {

namespace {

// Today's date on this computer's calendar.
CalendarDate LocalToday()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0: 5 March 2024 arrives as 124, 2, 5 and leaves as
    // 2024, 3, 5.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// Opens the help and also follows a wrong-use message, so the two cannot drift apart.
const char* kUsage =
    "Usage: caprello-snippet WORD [--old-editor] [--modern] [--shared-script] [--snippet-id ID] [--row NAME URL]... "
    "[--rows-from FILE]...\n"
    "                        [--setting-from FILE]... [CONTROL=VALUE]...\n";

// Says what may stand after CONTROL= in the help's list. A slider shows its own range: minimum 0
// and maximum 20 give "0 to 20".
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
    // Reached only by a value outside the kinds above. With no default in the switch, a compiler
    // can warn when a new kind lacks its text.
    return {};
}

// The fixed text comes first, then a list taken from the forms themselves, so a new word or
// control shows up there without an edit here.
void PrintHelp(std::ostream& out)
{
    out << kUsage
        << "\n"
           "Runs a wizard without its dialog: each CONTROL=VALUE sets one control of the dialog,\n"
           "in the order given, then OK is pressed. The text OK would insert into the page is\n"
           "written to standard output.\n"
           "\n"
           "  --old-editor       generate as for the oldest editor (no component wrapper)\n"
           "  --modern           write the modern form, for today's pages: valid HTML5 and XHTML,\n"
           "                     its script inline, working under a Content Security Policy\n"
           "                     that allows inline script, inserted after load, deferred\n"
           "  --shared-script    the modern form without its script: the page loads\n"
           "                     caprello-effects.js (in the program folder) once for all\n"
           "                     its effects, and may then forbid inline script\n"
           "  --snippet-id ID    use ID (1 to 7 digits, first not 0) for every snippet id\n"
           "  --row NAME URL     append one entry to the wizard's list\n"
           "  --rows-from FILE   append one entry for each line of FILE: the name, a tab, the URL\n"
           "                     (for lists too long for a command line)\n"
           "  --setting-from FILE  apply the one CONTROL=VALUE setting FILE holds, in its place\n"
           "                     (for a text too long for one argument); a line break at the\n"
           "                     end of FILE is not part of the value\n"
           "\n"
           "The values of an option (the NAME and URL of --row, a FILE, an ID) are never taken\n"
           "for options: a row may be named --help.\n"
           "\n"
           "  caprello-snippet --read [FILE...]\n"
           "      print the command line that makes each snippet found in the files\n"
           "      (standard input without files); pages larger than "
        << kLargestPageText
        << " are left alone\n"
           "  caprello-snippet --refresh [--check] [--modern | --shared-script] PATH...\n"
           "      write the snippets of the pages (.htm/.html below folders) again with\n"
           "      today's generator, same settings, each in its form (classic, --modern\n"
           "      or --shared-script); with --modern or --shared-script the classic ones\n"
           "      in that modern form, same settings and ids (one the modern form refuses\n"
           "      stays classic and is named); --check only tells (exit status 1);\n"
           "      pages larger than "
        << kLargestPageText
        << " are left alone\n"
           "  caprello-snippet --version\n"
           "      print the version\n"
           "\n"
           "Exit status: 0 snippet written, 1 a check refused the settings (its message on\n"
           "standard error) or standard output could not be written, 2 wrong use.\n"
           "\n"
           "Words and their controls:\n";
    // Each form is built, with today's date, just to read its controls, and is destroyed before
    // the next one is made.
    for (const CommandForm& entry : CommandForms()) {
        out << "  " << entry.word << "\n";
        std::unique_ptr<FormModel> form = entry.makeForm(LocalToday());
        if (form->controls().empty())
            out << "      (no controls)\n";
        for (const Control& control : form->controls())
            out << "      " << control.name << "  (" << KindText(control) << (control.modernOnly ? "; modern form" : "")
                << ")\n";
    }
}

// Carries the reason to the handler at the end of RunSnippetTool, which adds the usage and returns
// 2.
struct WrongUse {
    std::string message;
};

// Flushes out; when it could not be written, says so on err. The exit status.
int Finish(std::ostream& out, std::ostream& err)
{
    out.flush();
    if (out)
        return 0;
    // Saved before anything is written to err, since that writing may change errno.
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
    // --help and --version in place of the word or where an option stands after it, never as
    // the value of an option: the line --read prints for a list row named --help makes the row.
    const bool word = !args.empty() && args[0] != "--read" && args[0] != "--refresh";
    // Steps over the values of an option. For a word followed by --row --help URL, where
    // OptionValues gives 2 for --row, i runs 0, 1, 4 and --help stays a row's name. After --read
    // or --refresh the step is 1, so --help or --version anywhere among their arguments is
    // answered here.
    for (std::size_t i = 0; i < args.size(); i += 1 + (word ? OptionValues(args[i]) : 0))
        if (args[i] == "--help") {
            PrintHelp(out);
            return Finish(out, err);
        } else if (args[i] == "--version") {
            out << "caprello-snippet " << CAPRELLO_VERSION << "\n";
            return Finish(out, err);
        }
    // Recognised only as the first argument, and dropped before the rest is passed on as files.
    if (!args.empty() && args[0] == "--read")
        return RunReadTool({args.begin() + 1, args.end()}, std::cin, out, err);
    if (!args.empty() && args[0] == "--refresh") {
        // RunRefreshTool takes its id source by reference, so the clock has to live until that
        // call returns.
        ClockSnippetIds clock;
        return RunRefreshTool({args.begin() + 1, args.end()}, clock, out, err);
    }
    try {
        std::string wrongUse;
        SnippetOptions start;
        // Given as a function, not as text, because the files to read are named in the arguments
        // that PrepareSnippet goes through.
        start.readFile = ReadWholeFile;
        start.today = LocalToday();
        std::optional<PreparedSnippet> prepared = PrepareSnippet(args, wrongUse, start);
        if (!prepared)
            throw WrongUse{wrongUse};
        ClockSnippetIds clock;
        Outcome outcome = GeneratePrepared(*prepared, clock);
        // A refusal is a check turning down well-formed settings, so its message is printed alone,
        // without the usage, and the status is 1 instead of 2.
        if (!outcome.ok()) {
            err << outcome.refusal->message << "\n";
            return 1;
        }
        // Reading files or generating may have left a code behind that has nothing to do with
        // writing out.
        errno = 0;
        // No line break is added: out receives exactly the generated text.
        out << outcome.snippet;
        return Finish(out, err);
    } catch (const WrongUse& wrong) {
        err << "caprello-snippet: " << wrong.message << "\n" << kUsage << "Try 'caprello-snippet --help'.\n";
        return 2;
    }
}

} // namespace caprello
