/*
 * Runs the two modes of the tool that work on existing pages. Both pass a page's text to
 * ReadSnippets and act on its found and skipped lists: one prints each found snippet as a shell
 * command, the other gives the whole result to RefreshedText and replaces the page when the count
 * of refreshed snippets is not zero. A page that cannot be read does not stop the pages after it.
 * The outcome is gathered in a status that only gets worse, and Finish comes last because a failed
 * write of standard output overrides it.
 */
#include "cli/ReadTool.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <iterator>
#include <ostream>
#include <set>
#include <sstream>

#include <unistd.h>

#include "readers/Refresh.h"
#include "readers/SnippetCommand.h"
#include "readers/SnippetReader.h"

namespace caprello {

namespace {

bool ReadAll(std::istream& in, std::string& text)
{
    // The stream buffer is copied whole, so NULs and line ends arrive unchanged. Empty input sets
    // a failure bit on content alone, which is not looked at, so it gives an empty text and not an
    // error.
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return !in.bad();
}

void ReportSkipped(const std::string& source, const ReadResult& read, std::ostream& err)
{
    for (const SkippedSnippet& skipped : read.skipped)
        err << source << ":" << skipped.line << ": skipped " << skipped.reason << "\n";
}

// The command line of a snippet, its list's rows in a here-document when the arguments
// would not fit in what the system lets a command line hold (the environment takes part).
std::string CommandLine(const std::vector<std::string>& args)
{
    // sysconf gives -1 when it knows no limit; the test for most > 0 then keeps the plain command
    // line.
    const long most = sysconf(_SC_ARG_MAX);
    std::size_t size = 0;
    // Each argument costs its bytes, a closing NUL and a pointer in argv: "Clock" counts 5 + 1 + 8
    // = 14 where pointers take 8 bytes.
    for (const std::string& arg : args)
        size += arg.size() + 1 + sizeof(char*);
    // The arguments may fill only half the limit: with a limit of 2097152, the here-document is
    // tried above 1048576. When that form cannot be made, the plain line is returned however long
    // it is.
    if (most > 0 && size > static_cast<std::size_t>(most) / 2)
        if (std::optional<std::string> line = ShellCommandWithRowsInput(args))
            return *line;
    return ShellCommandLine(args);
}

// Finishes standard output and says why it could not be written.
int Finish(std::ostream& out, std::ostream& err, int status)
{
    // Cleared so that an older error is not given as the reason. A write that failed before this
    // point leaves the stream failed, perhaps without a code, and the message then ends without a
    // reason.
    errno = 0;
    out.flush();
    if (out)
        return status;
    const int code = errno;
    err << "caprello-snippet: cannot write standard output" << (code ? std::string(": ") + std::strerror(code) : "")
        << "\n";
    return 2;
}

} // namespace

int RunReadTool(const std::vector<std::string>& files, std::istream& in, std::ostream& out, std::ostream& err)
{
    int status = 0;
    auto readText = [&](const std::string& source, const std::string& text) {
        const ReadResult read = ReadSnippets(text);
        for (const FoundSnippet& snippet : read.found) {
            const bool carried = std::none_of(snippet.args.begin(), snippet.args.end(), [](const std::string& arg) {
                return arg.find('\0') != std::string::npos;
            });
            if (carried) {
                out << CommandLine(snippet.args) << "\n";
            } else {
                // A command line is made of C strings: no argument can hold a NUL.
                err << source << ":" << snippet.line << ": skipped a " << snippet.word
                    << " snippet whose text holds a NUL character, which no command line can carry\n";
                // max keeps a 2 set by an earlier unreadable file from dropping back to 1.
                status = std::max(status, 1);
            }
        }
        ReportSkipped(source, read, err);
        if (!read.skipped.empty())
            status = std::max(status, 1);
    };
    if (files.empty()) {
        std::string text;
        if (!ReadAll(in, text)) {
            err << "caprello-snippet: cannot read standard input\n";
            // Nothing has been written to out yet, so there is nothing for Finish to flush.
            return 2;
        }
        readText("standard input", text);
    }
    PageFile page;
    for (const std::string& file : files) {
        if (std::string reason = ReadPageFile(file, page, true); !reason.empty()) {
            err << "caprello-snippet: cannot read " << file << ": " << reason << "\n";
            status = 2;
            continue;
        }
        readText(file, page.text);
    }
    return Finish(out, err, status);
}

// Takes --check wherever it stands and every other argument as a path, so a page of that very name
// has to be given as ./--check. Two flags collect the outcome over all pages: failed for errors,
// leftAlone for pages or snippets deliberately not touched. They are turned into one exit status
// at the end.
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
    // Taken once, before the walk and before any page is replaced, so every folder's cleanup is
    // given the same moment and that moment precedes this run's own writes.
    struct timespec started {};
    clock_gettime(CLOCK_REALTIME, &started);
    WalkReport walk;
    const std::vector<std::filesystem::path> pages = PagesUnder(paths, walk);
    bool failed = !walk.errors.empty(), leftAlone = !walk.passed.empty();
    for (const std::string& error : walk.errors)
        err << "caprello-snippet: " << error << "\n";
    for (const std::string& passed : walk.passed)
        err << "caprello-snippet: " << passed << "\n";

    // Folders already cleaned in this run. insert().second is true only the first time a folder
    // comes up, so ten changed pages in one folder cause one cleanup.
    std::set<std::filesystem::path> cleaned;
    std::size_t changedFiles = 0, changedSnippets = 0;
    PageFile page;
    for (const std::filesystem::path& path : pages) {
        // Never through a link: the page named is the file written.
        if (std::error_code ignored; std::filesystem::is_symlink(path, ignored)) {
            err << "caprello-snippet: " << path.string()
                << " not refreshed: it is a symbolic link (name the file it links to)\n";
            leftAlone = true;
            continue;
        }
        if (std::string reason = ReadPageFile(path, page, false); !reason.empty()) {
            err << "caprello-snippet: cannot read " << path.string() << ": " << reason << "\n";
            failed = true;
            continue;
        }
        const ReadResult read = ReadSnippets(page.text);
        ReportSkipped(path.string(), read, err);
        // A skipped snippet affects only the exit status; the other snippets of the same page are
        // still refreshed below.
        leftAlone = leftAlone || !read.skipped.empty();
        std::size_t count = 0;
        const std::string refreshed = RefreshedText(page.text, read, count);
        // A page with nothing to change is neither written nor counted, and its folder is not
        // cleaned.
        if (count == 0)
            continue;
        if (!check) {
            // A bare name such as "index.htm" has an empty parent path; "." stands for the current
            // folder.
            const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
            if (cleaned.insert(folder).second)
                for (const std::string& stale : RemoveStaleTemporaries(folder, started))
                    err << "caprello-snippet: removed " << stale << ", left by a refresh that was stopped\n";
            // page is reused from one round to the next, so page.file belongs to this path only
            // because ReadPageFile has just filled it.
            const PageWrite written = ReplacePage(path, refreshed, page.file);
            if (written.result == PageWrite::Result::LeftAlone) {
                err << "caprello-snippet: " << path.string() << " not refreshed: " << written.reason << "\n";
                leftAlone = true;
                continue;
            }
            if (written.result == PageWrite::Result::Failed) {
                err << "caprello-snippet: cannot write " << path.string() << ": " << written.reason << "\n";
                failed = true;
                continue;
            }
        }
        // Reached only by pages that were replaced or, with --check, would be; the failures above
        // have already moved on to the next page.
        ++changedFiles;
        changedSnippets += count;
        out << path.string() << ": " << (check ? "would refresh " : "refreshed ") << count
            << (count == 1 ? " snippet" : " snippets") << "\n";
    }
    out << changedFiles << (changedFiles == 1 ? " file" : " files") << (check ? " would change" : " changed") << ", "
        << changedSnippets << (changedSnippets == 1 ? " snippet" : " snippets") << "\n";
    // An error outranks everything else. One outdated page gives 1 with --check, but 0 without it
    // once the page has been rewritten.
    const int status = failed ? 2 : leftAlone || (check && changedFiles > 0) ? 1 : 0;
    return Finish(out, err, status);
}

} // namespace caprello
