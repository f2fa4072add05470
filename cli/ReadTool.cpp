#include "cli/ReadTool.h"

#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>

#include "readers/Refresh.h"
#include "readers/SnippetCommand.h"
#include "readers/SnippetReader.h"

namespace caprello {

namespace {

bool ReadAll(std::istream& in, std::string& text)
{
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return !in.bad();
}

bool ReadFile(const std::string& name, std::string& text)
{
    std::ifstream in(name, std::ios::binary);
    return in && ReadAll(in, text);
}

void ReportSkipped(const std::string& source, const ReadResult& read, std::ostream& err)
{
    for (const SkippedSnippet& skipped : read.skipped)
        err << source << ":" << skipped.line << ": skipped " << skipped.reason << "\n";
}

} // namespace

int RunReadTool(const std::vector<std::string>& files, std::istream& in, std::ostream& out, std::ostream& err)
{
    int status = 0;
    auto readText = [&](const std::string& source, const std::string& text) {
        const ReadResult read = ReadSnippets(text);
        for (const FoundSnippet& snippet : read.found)
            out << ShellCommandLine(snippet.args) << "\n";
        ReportSkipped(source, read, err);
        if (!read.skipped.empty() && status == 0)
            status = 1;
    };
    std::string text;
    if (files.empty()) {
        if (!ReadAll(in, text)) {
            err << "caprello-snippet: cannot read standard input\n";
            return 2;
        }
        readText("standard input", text);
    }
    for (const std::string& file : files) {
        if (!ReadFile(file, text)) {
            err << "caprello-snippet: cannot read " << file << "\n";
            status = 2;
            continue;
        }
        readText(file, text);
    }
    out.flush();
    return out ? status : 2;
}

int RunRefreshTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    bool check = false;
    std::vector<std::filesystem::path> paths;
    for (const std::string& arg : args) {
        if (arg == "--check")
            check = true;
        else
            paths.emplace_back(arg);
    }
    if (paths.empty()) {
        err << "caprello-snippet: --refresh needs a file or folder\n"
               "Usage: caprello-snippet --refresh [--check] PATH...\n";
        return 2;
    }
    std::vector<std::string> errors;
    const std::vector<std::filesystem::path> pages = PagesUnder(paths, errors);
    bool failed = !errors.empty(), skipped = false;
    for (const std::string& error : errors)
        err << "caprello-snippet: " << error << "\n";

    std::size_t changedFiles = 0, changedSnippets = 0;
    std::string text;
    for (const std::filesystem::path& page : pages) {
        if (!ReadFile(page.string(), text)) {
            err << "caprello-snippet: cannot read " << page.string() << "\n";
            failed = true;
            continue;
        }
        const ReadResult read = ReadSnippets(text);
        ReportSkipped(page.string(), read, err);
        skipped = skipped || !read.skipped.empty();
        std::size_t count = 0;
        const std::string refreshed = RefreshedText(text, read, count);
        if (count == 0)
            continue;
        if (!check) {
            if (std::string error = ReplaceFileContent(page, refreshed); !error.empty()) {
                err << "caprello-snippet: cannot write " << page.string() << ": " << error << "\n";
                failed = true;
                continue;
            }
        }
        ++changedFiles;
        changedSnippets += count;
        out << page.string() << ": " << (check ? "would refresh " : "refreshed ") << count
            << (count == 1 ? " snippet" : " snippets") << "\n";
    }
    out << changedFiles << (changedFiles == 1 ? " file" : " files") << (check ? " would change" : " changed")
        << ", " << changedSnippets << (changedSnippets == 1 ? " snippet" : " snippets") << "\n";
    out.flush();
    if (failed || !out)
        return 2;
    return skipped || (check && changedFiles > 0) ? 1 : 0;
}

} // namespace caprello
