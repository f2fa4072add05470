/*
 * Turns the snippets of a page back into command lines, or writes them again in place. Both entry
 * points pass a page's text through ReadSnippets; reading then prints a line for a found snippet,
 * while refreshing builds new text from the same result and replaces the page. A page that is left
 * alone or cannot be read is named on err and the run goes on with the next one. The worst thing
 * met decides the exit status: 2 for a failure, 1 for something left out or, with --check, a page
 * that would change.
 */
#include "cli/ReadTool.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <iterator>
#include <ostream>
#include <set>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

#include "readers/Refresh.h"
#include "readers/SnippetCommand.h"
#include "readers/SnippetReader.h"

namespace caprello {

namespace {

// Reads all of in, up to kLargestPage bytes: a stream that goes on past that (another program
// writing without end) is left where it is and tooLarge set. False when it cannot be read.
bool ReadAll(std::istream& in, std::string& text, bool& tooLarge)
{
    text.clear();
    tooLarge = false;
    char buffer[1 << 16];
    while (in) {
        // A short last read sets the stream's fail flag but still leaves its bytes in buffer, so
        // they are counted and appended before the loop tests the stream again. 70,000 bytes
        // arrive as 65,536 and then 4,464.
        in.read(buffer, sizeof buffer);
        const auto got = static_cast<std::size_t>(in.gcount());
        // Tested before the append, so text never grows past the limit; exactly kLargestPage bytes
        // still pass. Text is emptied so that half a page is not taken for a whole one, and the
        // result is true because the stream itself did not fail.
        if (text.size() + got > kLargestPage) {
            tooLarge = true;
            text.clear();
            return true;
        }
        text.append(buffer, got);
    }
    // Reaching the end sets the fail flag too, so only bad() tells a read error from a normal end.
    return !in.bad();
}

void ReportSkipped(const std::string& source, const ReadResult& read, std::ostream& err)
{
    for (const SkippedSnippet& skipped : read.skipped)
        err << source << ":" << skipped.line << ": skipped " << skipped.reason << "\n";
}

// The command line of a snippet, with its list's rows in a here-document when the arguments
// would not fit in what the system lets a command line hold (the environment takes part),
// and each argument too long for the system in a here-document of its own.
std::string CommandLine(const std::vector<std::string>& args)
{
    // sysconf gives -1 when the system names no limit; then only the length of single arguments
    // decides.
    const long most = sysconf(_SC_ARG_MAX);
    std::size_t size = 0;
    bool tooLong = false;
    for (const std::string& arg : args) {
        // What an argument costs when a program is started: its bytes, the closing NUL and its
        // pointer. With 8-byte pointers, 20 characters count as 29.
        size += arg.size() + 1 + sizeof(char*);
        tooLong = tooLong || arg.size() > kLongestArgument;
    }
    // Half the limit is kept back for the environment. With a limit of 2,097,152 bytes the rows
    // move out once size passes 1,048,576.
    const bool allRows = most > 0 && size > static_cast<std::size_t>(most) / 2;
    // An empty result falls through to the plain command line below, so a line is returned either
    // way.
    if (allRows || tooLong)
        if (std::optional<std::string> line = ShellCommandWithHereDocuments(args, allRows))
            return *line;
    return ShellCommandLine(args);
}

// Finishes standard output and says why it could not be written.
int Finish(std::ostream& out, std::ostream& err, int status)
{
    // Cleared so that a code left by an earlier call is not given as the reason; if it is still 0
    // after a failure, the message names no cause.
    errno = 0;
    out.flush();
    if (out)
        return status;
    const int code = errno;
    err << "caprello-snippet: cannot write standard output" << (code ? std::string(": ") + std::strerror(code) : "")
        << "\n";
    // Lost output outranks whatever status the run had reached.
    return 2;
}

} // namespace

int RunReadTool(const std::vector<std::string>& files, std::istream& in, std::ostream& out, std::ostream& err)
{
    int status = 0;
    // Shared by standard input and the files; source only labels the messages. std::max keeps a 2
    // set by an earlier file from dropping to 1.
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
                status = std::max(status, 1);
            }
        }
        ReportSkipped(source, read, err);
        if (!read.skipped.empty())
            status = std::max(status, 1);
    };
    if (files.empty()) {
        std::string text;
        bool tooLarge = false;
        if (!ReadAll(in, text, tooLarge)) {
            err << "caprello-snippet: cannot read standard input\n";
            // Nothing has gone to out yet, so there is nothing for Finish to flush.
            return 2;
        }
        if (tooLarge) {
            err << "caprello-snippet: standard input not read: " << TooLargeReason() << "\n";
            status = 1;
        } else {
            readText("standard input", text);
        }
    }
    PageFile page;
    for (const std::string& file : files) {
        const PageRead got = ReadPageFile(file, page, true);
        if (got.result == PageRead::Result::LeftAlone) {
            err << "caprello-snippet: " << file << " not read: " << got.reason << "\n";
            status = std::max(status, 1);
            continue;
        }
        if (got.result == PageRead::Result::Failed) {
            err << "caprello-snippet: cannot read " << file << ": " << got.reason << "\n";
            status = 2;
            continue;
        }
        readText(file, page.text);
    }
    return Finish(out, err, status);
}

int RunRefreshTool(const std::vector<std::string>& args, SnippetIdSource& ids, std::ostream& out, std::ostream& err)
{
    bool check = false;
    OutputForm output = OutputForm::Classic;
    std::vector<std::filesystem::path> paths;
    // --shared-script wins over --modern in either order: a --modern after it fails both tests for
    // that word and is dropped, not taken for a path. Any other word, even one that starts with
    // dashes, becomes a path.
    for (const std::string& arg : args) {
        if (arg == "--check")
            check = true;
        else if (arg == FormOption(OutputForm::Modern) && output == OutputForm::Classic)
            output = OutputForm::Modern;
        else if (arg == FormOption(OutputForm::ModernShared))
            output = OutputForm::ModernShared;
        else if (arg != FormOption(OutputForm::Modern))
            paths.emplace_back(arg);
    }
    if (paths.empty()) {
        err << "caprello-snippet: --refresh needs a file or folder\n"
               "Usage: caprello-snippet --refresh [--check] [--modern | --shared-script] PATH...\n";
        return 2;
    }
    bool failed = false, leftAlone = false;
    // The walk reports in two ways: an error leads to status 2, something passed over to 1 unless
    // a failure outranks it.
    const WalkNotes notes{[&](const std::string& error) {
                              err << "caprello-snippet: " << error << "\n";
                              failed = true;
                          },
                          [&](const std::string& passed) {
                              err << "caprello-snippet: " << passed << "\n";
                              leftAlone = true;
                          }};

    // Folders already cleaned, known by device and inode, so one folder reached by two spellings
    // of its path counts once.
    std::set<std::pair<dev_t, ino_t>> cleaned;
    std::size_t changedFiles = 0, changedSnippets = 0;
    PageFile page;
    VisitPages(paths, notes, [&](const PageAt& at) {
        const std::string path = at.path.string();
        // Never through a link: the page named is the file written.
        const PageRead got = ReadPage(at, page, false);
        if (got.result == PageRead::Result::LeftAlone) {
            err << "caprello-snippet: " << path << " not refreshed: " << got.reason << "\n";
            leftAlone = true;
            return;
        }
        if (got.result == PageRead::Result::Failed) {
            err << "caprello-snippet: cannot read " << path << ": " << got.reason << "\n";
            failed = true;
            return;
        }
        // Not const, unlike in RunReadTool: RewriteInModernForm works on it first, and
        // RefreshedText, which is not told the output form, builds the page from it afterwards.
        ReadResult read = ReadSnippets(page.text);
        ReportSkipped(path, read, err);
        leftAlone = leftAlone || !read.skipped.empty();
        for (const KeptClassic& kept : RewriteInModernForm(read, output, ids)) {
            err << path << ":" << kept.line << ": " << (check ? "would keep" : "kept") << " a " << kept.title
                << " snippet in the classic form: " << kept.reason << "\n";
            leftAlone = true;
        }
        std::size_t count = 0;
        // A count still at 0 means there is nothing to write: the page keeps its bytes and is
        // missing from the report and the totals.
        const std::string refreshed = RefreshedText(page.text, read, count);
        if (count == 0)
            return;
        // A page whose write fails returns from inside this block, so the totals hold only
        // replaced pages or, with --check, those that would be.
        if (!check) {
            const PageWrite written = ReplacePage(at, refreshed, page.file);
            if (written.result == PageWrite::Result::LeftAlone) {
                err << "caprello-snippet: " << path << " not refreshed: " << written.reason << "\n";
                leftAlone = true;
                return;
            }
            if (written.result == PageWrite::Result::Failed) {
                err << "caprello-snippet: cannot write " << path << ": " << written.reason << "\n";
                failed = true;
                return;
            }
            // Once for each folder that has a page written.
            struct stat folder {};
            // insert(...).second is true only the first time a folder is seen. When fstat fails
            // the cleaning is skipped, and the page still counts as refreshed.
            if (fstat(at.folder, &folder) == 0 && cleaned.insert({folder.st_dev, folder.st_ino}).second) {
                // A bare name such as page.htm has an empty parent path, so the current folder is
                // named instead.
                const std::filesystem::path folderPath = at.path.parent_path().empty() ? "." : at.path.parent_path();
                for (const std::string& stale : RemoveStaleTemporaries(at.folder, folderPath, at.name.c_str()))
                    err << "caprello-snippet: removed " << stale << ", left by a refresh that was stopped\n";
            }
        }
        ++changedFiles;
        changedSnippets += count;
        out << path << ": " << (check ? "would refresh " : "refreshed ") << count
            << (count == 1 ? " snippet" : " snippets") << "\n";
    });
    out << changedFiles << (changedFiles == 1 ? " file" : " files") << (check ? " would change" : " changed") << ", "
        << changedSnippets << (changedSnippets == 1 ? " snippet" : " snippets") << "\n";
    // Three pages that would change give 1 with --check; the same three, rewritten without
    // trouble, give 0.
    const int status = failed ? 2 : leftAlone || (check && changedFiles > 0) ? 1 : 0;
    return Finish(out, err, status);
}

} // namespace caprello
