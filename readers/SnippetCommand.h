#pragma once
// A caprello-snippet command line: a command word, its options and control settings, applied
// to the word's form model. caprello-snippet, the snippet reader, the refresh and the EDIT
// command all go through here, so a read snippet regenerates exactly as the tool makes it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wizards/Catalog.h"

namespace caprello {

// A whole file named on a command line (--rows-from), read by the caller; nothing when it
// cannot be read. The command line itself reads no files.
using ReadFileText = std::function<std::optional<std::string>(const std::string& file)>;

// The options of a command line besides the form's settings.
struct SnippetOptions {
    bool oldEditor = false;
    OutputForm output = OutputForm::Classic; // --modern, --shared-script
    std::optional<std::string> snippetId;    // fixed id; none draws fresh ids from the caller's source
    ReadFileText readFile;                   // reads --rows-from files; without it none can be read
    CalendarDate today;                      // the date the form is made with (Current Date's examples)
};

// A form with every argument of a command line applied.
struct PreparedSnippet {
    const CommandForm* entry = nullptr;
    std::unique_ptr<FormModel> form;
    SnippetOptions options;
};

// Applies the arguments after the word, in order, to the word's form: the options, --row
// entries, --rows-from files, --setting-from files and CONTROL=VALUE settings. Gives the
// message of the first wrong one. A --setting-from file holds one CONTROL=VALUE setting (a
// text too long for one argument); a line break at its end ends the file, not the value.
std::optional<std::string> ApplySnippetArguments(FormModel& form, std::string_view word,
                                                 const std::vector<std::string>& args, SnippetOptions& options);

// As ApplySnippetArguments, but a wrong argument does not stop the others: each is applied on
// its own, and the messages of the wrong ones come back in order.
std::vector<std::string> ApplyEachSnippetArgument(FormModel& form, std::string_view word,
                                                  const std::vector<std::string>& args, SnippetOptions& options);

// The arguments as caprello-snippet takes them, the word first, applied over `start` (which
// holds how --rows-from files are read and today's date). On wrong use gives nothing and sets
// error to a one-line message.
std::optional<PreparedSnippet> PrepareSnippet(const std::vector<std::string>& args, std::string& error,
                                              SnippetOptions start = {});

// OK on the prepared form: the snippet, or the refusal of a check. Ids come from
// --snippet-id when given, else from freshIds.
Outcome GeneratePrepared(PreparedSnippet& prepared, SnippetIdSource& freshIds);

// Both steps; a wrong use comes back as a refusal with its message.
Outcome GenerateFromArguments(const std::vector<std::string>& args, SnippetIdSource& freshIds);
// As GenerateFromArguments, with the controls the form does not show taken as they stand
// (FormModel::generateAsWritten): the snippet by which a page's snippet is recognised.
Outcome GenerateAsWrittenFromArguments(const std::vector<std::string>& args, SnippetIdSource& freshIds);

// The option of a form on caprello-snippet's command line: "--modern", "--shared-script",
// or empty for the classic form.
std::string_view FormOption(OutputForm output);
// The form a command line (the word first) asks for.
OutputForm FormOf(const std::vector<std::string>& args);

// How many values follow an option after the word (--row NAME URL: 2); 0 for anything else.
// A value is never an option itself: a list row may be named --help.
std::size_t OptionValues(std::string_view arg);

// The longest argument Linux passes to a program: MAX_ARG_STRLEN, 128 KiB with the NUL that
// ends it.
constexpr std::size_t kLongestArgument = 128 * 1024 - 1;

// One argument as a POSIX shell reads it back: bare when it holds only safe characters,
// otherwise in single quotes (each ' written '\'').
std::string ShellQuote(std::string_view arg);
// The arguments quoted and joined by single blanks.
std::string ShellCommandLine(const std::vector<std::string>& args);

// The command line with what one command line cannot carry moved into here-documents: the
// list's rows (read by --rows-from) when allRows asks for it (a list too long for one command
// line) or one of them is longer than kLongestArgument, and each setting longer than that
// (read by --setting-from). The first document is standard input (/dev/stdin), the next
// ones descriptors 3 to 9 (/dev/fd/N). Nothing when nothing moves, when a row that must move
// cannot be a line of its document (a line break in it, or a tab in its name), or when more
// than eight documents would be needed.
std::optional<std::string> ShellCommandWithHereDocuments(const std::vector<std::string>& args, bool allRows);

} // namespace caprello
