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
    std::size_t start = 0;
    for (int line = 1; start < text.size(); ++line) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string_view entry(text.data() + start, end - start);
        if (!entry.empty() && entry.back() == '\r')
            entry.remove_suffix(1);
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
    return arg.find('=') != std::string_view::npos && arg.rfind("--", 0) != 0;
}

// The name a here-document's descriptor has for the program reading it: standard input for
// the first, then 3 and up.
std::string DocumentFile(std::size_t index)
{
    return index == 0 ? "/dev/stdin" : "/dev/fd/" + std::to_string(index + 2);
}

// A here-document's delimiter that no line of text equals.
std::string DelimiterFor(std::string_view text)
{
    std::string end = "CAPRELLO_TEXT";
    for (int k = 1;; ++k) {
        bool taken = false;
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

std::size_t OptionValues(std::string_view arg)
{
    if (arg == "--row")
        return 2;
    if (arg == "--snippet-id" || arg == "--rows-from" || arg == "--setting-from")
        return 1;
    return 0;
}

std::optional<std::string> ApplySnippetArguments(FormModel& form, std::string_view word,
                                                 const std::vector<std::string>& args, SnippetOptions& options)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--old-editor") {
            options.oldEditor = true;
        } else if (arg == "--snippet-id") {
            if (i + 1 >= args.size() || !IsSnippetId(args[i + 1]))
                return "--snippet-id needs 1 to 7 digits, the first not 0";
            options.snippetId = args[++i];
        } else if (arg == "--row") {
            if (i + 2 >= args.size())
                return "--row needs a name and a URL";
            if (!form.addRow(args[i + 1], args[i + 2]))
                return std::string(word) + " has no list to add --row entries to";
            i += 2;
        } else if (arg == "--rows-from") {
            if (i + 1 >= args.size())
                return "--rows-from needs a file";
            const std::string& file = args[++i];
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
            if (!text->empty() && text->back() == '\n')
                text->pop_back();
            if (!IsSetting(*text))
                return file + " holds no CONTROL=VALUE setting";
            const std::size_t equals = text->find('=');
            if (auto refused = SetControlFromText(form, text->substr(0, equals), text->substr(equals + 1)))
                return refused;
        } else if (IsSetting(arg)) {
            const std::size_t equals = arg.find('=');
            if (auto refused = SetControlFromText(form, arg.substr(0, equals), arg.substr(equals + 1)))
                return refused;
        } else {
            return "unknown option " + arg;
        }
    }
    return std::nullopt;
}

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
    if (prepared.options.snippetId) {
        FixedSnippetId ids(*prepared.options.snippetId);
        return prepared.form->generate({prepared.options.oldEditor, ids});
    }
    return prepared.form->generate({prepared.options.oldEditor, freshIds});
}

Outcome GenerateFromArguments(const std::vector<std::string>& args, SnippetIdSource& freshIds)
{
    std::string error;
    std::optional<PreparedSnippet> prepared = PrepareSnippet(args, error);
    if (!prepared)
        return Outcome::Refused(error);
    return GeneratePrepared(*prepared, freshIds);
}

std::string ShellQuote(std::string_view arg)
{
    constexpr std::string_view safe = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_@%+=:,./-";
    if (!arg.empty() && arg.find_first_not_of(safe) == std::string_view::npos)
        return std::string(arg);
    std::string quoted = "'";
    for (char c : arg) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    quoted += '\'';
    return quoted;
}

std::optional<std::string> ShellCommandWithHereDocuments(const std::vector<std::string>& args, bool allRows)
{
    // The arguments in steps of an option and its values.
    auto forEach = [&](auto&& step) {
        for (std::size_t i = 0; i < args.size();) {
            const std::size_t values = i + OptionValues(args[i]) < args.size() ? OptionValues(args[i]) : 0;
            step(i, values);
            i += 1 + values;
        }
    };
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
            if (name.find_first_of("\t\r\n") != std::string::npos || url.find_first_of("\r\n") != std::string::npos)
                fits = false;
            if (!rows) {
                rows = documents.size();
                // A delimiter no row line equals (each line holds a tab).
                documents.push_back({"", "CAPRELLO_ROWS"});
                command.push_back("--rows-from");
                command.push_back(DocumentFile(*rows));
            }
            documents[*rows].text += name + "\t" + url + "\n";
        } else if (i > 0 && values == 0 && arg.size() > kLongestArgument && IsSetting(arg)) {
            command.push_back("--setting-from");
            command.push_back(DocumentFile(documents.size()));
            documents.push_back({arg + "\n", DelimiterFor(arg)});
        } else {
            command.insert(command.end(), args.begin() + i, args.begin() + i + 1 + values);
        }
    });
    if (!fits || documents.empty() || documents.size() > 8)
        return std::nullopt;
    std::string line = ShellCommandLine(command);
    for (std::size_t k = 0; k < documents.size(); ++k)
        line += " " + (k == 0 ? std::string() : std::to_string(k + 2)) + "<<'" + documents[k].end + "'";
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
