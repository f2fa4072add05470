/*
 * Turns command arguments into a filled form and a generated snippet, and writes such arguments
 * back as a shell command. PrepareSnippet looks up the command word, makes its form and feeds the
 * remaining arguments one by one to ApplyArgument, which changes the form or the options; the
 * generating functions then choose where the id comes from. In the other direction, arguments too
 * long for a command line move into here-documents, which name the same --rows-from and
 * --setting-from options that ApplyArgument reads. Both directions rely on OptionValues for how
 * many values an option takes.
 */
#include "readers/SnippetCommand.h"

#include <utility>

#include "readers/ControlSetting.h"

namespace caprello {

namespace {

// Appends the entries of a rows file's text to the form's list: one a line, the name and the
// URL separated by the first tab; a line may end in CR LF. On failure sets error.
bool AddRowsFromText(FormModel& form, std::string_view word, const std::string& file, const std::string& text,
                     std::string& error)
{
    // A line break at the end of the text adds no empty entry, but an empty line in between has no
    // tab and is refused. Entries added before a wrong line stay in the form.
    std::size_t start = 0;
    for (int line = 1; start < text.size(); ++line) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string_view entry(text.data() + start, end - start);
        if (!entry.empty() && entry.back() == '\r')
            entry.remove_suffix(1);
        // The first tab separates, so a URL may hold further tabs while a name cannot hold one.
        const std::size_t tab = entry.find('\t');
        if (tab == std::string_view::npos) {
            error = file + ":" + std::to_string(line) + ": a line needs a name and a URL separated by a tab";
            return false;
        }
        if (!form.addRow(std::string(entry.substr(0, tab)), std::string(entry.substr(tab + 1)))) {
            error = std::string(word) + " has no list to add --rows-from entries to";
            return false;
        }
        start = end + 1;
    }
    return true;
}

// CONTROL=VALUE, as opposed to an option.
bool IsSetting(std::string_view arg)
{
    // The second test looks at the beginning alone: --x=1 is no setting, while A=--x is one.
    return arg.find('=') != std::string_view::npos && arg.rfind("--", 0) != 0;
}

// The name a here-document's descriptor has for the program reading it: standard input for
// the first, then 3 and up.
std::string DocumentFile(std::size_t index)
{
    // Index 1 gives /dev/fd/3, skipping standard output and standard error. The numbers must agree
    // with the redirections that ShellCommandWithHereDocuments writes.
    return index == 0 ? "/dev/stdin" : "/dev/fd/" + std::to_string(index + 2);
}

// A here-document's delimiter that no line of text equals.
std::string DelimiterFor(std::string_view text)
{
    // Tries CAPRELLO_TEXT, then CAPRELLO_TEXT_1, CAPRELLO_TEXT_2 and so on. The text has finitely
    // many lines, so a free name is found.
    std::string end = "CAPRELLO_TEXT";
    for (int k = 1;; ++k) {
        bool taken = false;
        // The bound includes the text's size so that a last line without a line break is compared
        // too.
        for (std::size_t start = 0; start <= text.size() && !taken;) {
            std::size_t stop = text.find('\n', start);
            if (stop == std::string_view::npos)
                stop = text.size();
            taken = text.substr(start, stop - start) == end;
            start = stop + 1;
        }
        if (!taken)
            return end;
        end = "CAPRELLO_TEXT_" + std::to_string(k);
    }
}

} // namespace

// These counts must match how far ApplyArgument moves on for the same option. FormOf and
// ShellCommandWithHereDocuments step by them, and a wrong count would make them take a value for
// an option.
std::size_t OptionValues(std::string_view arg)
{
    if (arg == "--row")
        return 2;
    if (arg == "--snippet-id" || arg == "--rows-from" || arg == "--setting-from")
        return 1;
    return 0;
}

namespace {

// A row's name or URL shows on one line of the list.
bool HoldsLineBreak(const std::string& text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

// The text without the blanks around it.
std::string WithoutBlanks(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Sets one CONTROL=VALUE setting; a URL is set without the blanks around it, which its box
// would not show.
std::optional<std::string> ApplySetting(FormModel& form, std::string_view setting)
{
    // The first equals sign separates, so A=x?b=c sets A to x?b=c. Callers check with IsSetting
    // beforehand that there is one.
    const std::size_t equals = setting.find('=');
    const std::string name(setting.substr(0, equals));
    std::string value(setting.substr(equals + 1));
    if (form.selectorOfBox(name))
        value = WithoutBlanks(value);
    return SetControlFromText(form, name, value);
}

// Applies the argument at i (and the values it takes, i is left on the last of them); the
// message when it is wrong.
std::optional<std::string> ApplyArgument(FormModel& form, std::string_view word, const std::vector<std::string>& args,
                                         std::size_t& i, SnippetOptions& options)
{
    const std::string& arg = args[i];
    if (arg == "--old-editor") {
        options.oldEditor = true;
    } else if (arg == "--modern") {
        // --shared-script wins over --modern in either order, because --modern changes nothing but
        // the classic form.
        if (options.output == OutputForm::Classic)
            options.output = OutputForm::Modern;
    } else if (arg == "--shared-script") {
        options.output = OutputForm::ModernShared;
    } else if (arg == "--snippet-id") {
        if (i + 1 >= args.size() || !IsSnippetId(args[i + 1]))
            return "--snippet-id needs 1 to 7 digits, the first not 0";
        options.snippetId = args[++i];
    } else if (arg == "--row") {
        if (i + 2 >= args.size()) {
            // Moves past the incomplete entry, so that ApplyEachSnippetArgument does not report
            // its lone name as another wrong argument.
            i = args.size() - 1;
            return "--row needs a name and a URL";
        }
        // Without the blanks around them, as the add dialog takes an entry.
        const std::string name = WithoutBlanks(args[i + 1]);
        const std::string url = WithoutBlanks(args[i + 2]);
        i += 2;
        // Looked at after the blanks are gone; WithoutBlanks takes off spaces and tabs but leaves
        // line breaks in place.
        if (HoldsLineBreak(name) || HoldsLineBreak(url))
            return "--row: a name or URL holds no line break";
        if (!form.addRow(name, url))
            return std::string(word) + " has no list to add --row entries to";
    } else if (arg == "--rows-from") {
        if (i + 1 >= args.size())
            return "--rows-from needs a file";
        const std::string& file = args[++i];
        // Without a readFile function in the options, the file counts as unreadable.
        std::optional<std::string> text = options.readFile ? options.readFile(file) : std::nullopt;
        if (!text)
            return "cannot read " + file;
        std::string error;
        if (!AddRowsFromText(form, word, file, *text, error))
            return error;
    } else if (arg == "--setting-from") {
        if (i + 1 >= args.size())
            return "--setting-from needs a file";
        const std::string& file = args[++i];
        std::optional<std::string> text = options.readFile ? options.readFile(file) : std::nullopt;
        if (!text)
            return "cannot read " + file;
        // Takes off one line break, the one that ShellCommandWithHereDocuments puts after a
        // setting. A value that itself ends in a line break keeps its own.
        if (!text->empty() && text->back() == '\n')
            text->pop_back();
        if (!IsSetting(*text))
            return file + " holds no CONTROL=VALUE setting";
        return ApplySetting(form, *text);
    } else if (IsSetting(arg)) {
        return ApplySetting(form, arg);
    } else {
        return "unknown option " + arg;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> ApplySnippetArguments(FormModel& form, std::string_view word,
                                                 const std::vector<std::string>& args, SnippetOptions& options)
{
    // Stops at the first wrong argument; what the earlier ones changed in the form and the options
    // stays changed.
    for (std::size_t i = 0; i < args.size(); ++i)
        if (auto wrong = ApplyArgument(form, word, args, i, options))
            return wrong;
    return std::nullopt;
}

std::vector<std::string> ApplyEachSnippetArgument(FormModel& form, std::string_view word,
                                                  const std::vector<std::string>& args, SnippetOptions& options)
{
    std::vector<std::string> wrong;
    // Goes on after a wrong argument, so the rest still take effect and the messages come back in
    // argument order. ApplyArgument leaves i on the last value it used, and the loop steps on from
    // there.
    for (std::size_t i = 0; i < args.size(); ++i)
        if (auto message = ApplyArgument(form, word, args, i, options))
            wrong.push_back(std::move(*message));
    return wrong;
}

// The options in start are the starting point, and the arguments change them further. On failure
// error holds the message and nothing is returned.
std::optional<PreparedSnippet> PrepareSnippet(const std::vector<std::string>& args, std::string& error,
                                              SnippetOptions start)
{
    if (args.empty()) {
        error = "no command word given";
        return std::nullopt;
    }
    PreparedSnippet prepared;
    prepared.entry = FindCommandForm(UpperCase(args[0]));
    if (!prepared.entry) {
        error = "unknown command word " + args[0];
        return std::nullopt;
    }
    prepared.options = std::move(start);
    // The form is made with the date from the options, so these must be moved into place first.
    prepared.form = prepared.entry->makeForm(prepared.options.today);
    if (auto wrong = ApplySnippetArguments(*prepared.form, prepared.entry->word, {args.begin() + 1, args.end()},
                                           prepared.options)) {
        error = *wrong;
        return std::nullopt;
    }
    return prepared;
}

Outcome GeneratePrepared(PreparedSnippet& prepared, SnippetIdSource& freshIds)
{
    // An id given with --snippet-id takes precedence, and freshIds is then left untouched. The
    // fixed source is local, so generation has to finish within this block.
    if (prepared.options.snippetId) {
        FixedSnippetId ids(*prepared.options.snippetId);
        return prepared.form->generate({prepared.options.oldEditor, ids, prepared.options.output});
    }
    return prepared.form->generate({prepared.options.oldEditor, freshIds, prepared.options.output});
}

Outcome GenerateFromArguments(const std::vector<std::string>& args, SnippetIdSource& freshIds)
{
    std::string error;
    std::optional<PreparedSnippet> prepared = PrepareSnippet(args, error);
    if (!prepared)
        return Outcome::Refused(error);
    return GeneratePrepared(*prepared, freshIds);
}

Outcome GenerateAsWrittenFromArguments(const std::vector<std::string>& args, SnippetIdSource& freshIds)
{
    std::string error;
    std::optional<PreparedSnippet> prepared = PrepareSnippet(args, error);
    if (!prepared)
        return Outcome::Refused(error);
    // Made in either case so that the reference below can name it or freshIds, and it lives until
    // the function returns.
    FixedSnippetId fixed(prepared->options.snippetId.value_or(""));
    SnippetIdSource& ids = prepared->options.snippetId ? fixed : freshIds;
    return prepared->form->generateAsWritten({prepared->options.oldEditor, ids, prepared->options.output});
}

std::string_view FormOption(OutputForm output)
{
    switch (output) {
    case OutputForm::Classic: return "";
    case OutputForm::Modern: return "--modern";
    case OutputForm::ModernShared: return "--shared-script";
    }
    return "";
}

// Reads the output form from the arguments without building a form, with the same precedence as
// ApplyArgument: the shared script wins wherever it stands.
OutputForm FormOf(const std::vector<std::string>& args)
{
    OutputForm form = OutputForm::Classic;
    // Starts after the command word and steps over values, so a row whose name is --modern does
    // not count as the option.
    for (std::size_t i = 1; i < args.size(); i += 1 + OptionValues(args[i]))
        if (args[i] == FormOption(OutputForm::ModernShared))
            form = OutputForm::ModernShared;
        else if (args[i] == FormOption(OutputForm::Modern) && form == OutputForm::Classic)
            form = OutputForm::Modern;
    return form;
}

std::string ShellQuote(std::string_view arg)
{
    constexpr std::string_view safe = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_@%+=:,./-";
    // An empty argument must go on to the quotes, or it would vanish from the command line.
    if (!arg.empty() && arg.find_first_not_of(safe) == std::string_view::npos)
        return std::string(arg);
    std::string quoted = "'";
    for (char c : arg) {
        // A single quote cannot stand inside single quotes: the quoting is closed, an escaped
        // quote is written, and the quoting is opened again.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    quoted += '\'';
    return quoted;
}

// Gives nothing when a row cannot be written as a line, when too many documents would be needed,
// and also when no argument had to move, so an empty result does not by itself mean failure.
std::optional<std::string> ShellCommandWithHereDocuments(const std::vector<std::string>& args, bool allRows)
{
    // The arguments in steps of an option and its values.
    auto forEach = [&](auto&& step) {
        for (std::size_t i = 0; i < args.size();) {
            // An option whose values run past the end counts as having none, so step does not read
            // beyond the arguments and the option is copied as it stands.
            const std::size_t values = i + OptionValues(args[i]) < args.size() ? OptionValues(args[i]) : 0;
            step(i, values);
            i += 1 + values;
        }
    };
    // Decided before the command is built: one overlong name or URL moves the complete --row
    // entries together, which keeps them in one document and in their order.
    bool rowsMove = allRows;
    forEach([&](std::size_t i, std::size_t values) {
        if (args[i] == "--row" && values == 2)
            rowsMove = rowsMove || args[i + 1].size() > kLongestArgument || args[i + 2].size() > kLongestArgument;
    });

    struct Document {
        std::string text, end;
    };
    std::vector<Document> documents;
    std::optional<std::size_t> rows;
    std::vector<std::string> command;
    bool fits = true;
    forEach([&](std::size_t i, std::size_t values) {
        const std::string& arg = args[i];
        if (arg == "--row" && values == 2 && rowsMove) {
            const std::string& name = args[i + 1];
            const std::string& url = args[i + 2];
            // AddRowsFromText would split such a row elsewhere: a tab in the name ends it early,
            // and a line break begins another entry. A tab in the URL does no harm.
            if (name.find_first_of("\t\r\n") != std::string::npos || url.find_first_of("\r\n") != std::string::npos)
                fits = false;
            // The first moved row puts --rows-from in its place, and later rows join the same
            // document. An index is kept because growing the vector may move its elements.
            if (!rows) {
                rows = documents.size();
                // A delimiter no row line equals (each line holds a tab).
                documents.push_back({"", "CAPRELLO_ROWS"});
                command.push_back("--rows-from");
                command.push_back(DocumentFile(*rows));
            }
            documents[*rows].text += name + "\t" + url + "\n";
        } else if (i > 0 && values == 0 && arg.size() > kLongestArgument && IsSetting(arg)) {
            // DocumentFile gets the size before the document is added, which is the index it is
            // about to have.
            command.push_back("--setting-from");
            command.push_back(DocumentFile(documents.size()));
            documents.push_back({arg + "\n", DelimiterFor(arg)});
        } else {
            command.insert(command.end(), args.begin() + i, args.begin() + i + 1 + values);
        }
    });
    // Eight documents take descriptor 0 and 3 to 9, which stays within the single digits that
    // POSIX shells must support.
    if (!fits || documents.empty() || documents.size() > 8)
        return std::nullopt;
    std::string line = ShellCommandLine(command);
    // The first document has no number and so feeds standard input; the second gets 3, the third
    // 4. The quotes around the delimiter keep the shell from expanding anything in the text.
    for (std::size_t k = 0; k < documents.size(); ++k)
        line += " " + (k == 0 ? std::string() : std::to_string(k + 2)) + "<<'" + documents[k].end + "'";
    // The shell reads the bodies in the order of their redirections, so both loops must go through
    // the documents alike. Each text already ends in a line break, which puts its delimiter on a
    // line of its own.
    for (const Document& document : documents)
        line += "\n" + document.text + document.end;
    return line;
}

std::string ShellCommandLine(const std::vector<std::string>& args)
{
    std::string line;
    for (const std::string& arg : args) {
        if (!line.empty())
            line += ' ';
        line += ShellQuote(arg);
    }
    return line;
}

} // namespace caprello
