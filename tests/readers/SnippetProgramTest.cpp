// caprello-snippet --read and --refresh as a user runs them, through the real program.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "platform/Process.h"
#include "readers/SnippetCommand.h"
#include "services/Snippet.h"

namespace fs = std::filesystem;

namespace {

// Most tests build a shell command around this path and compare the program's printed output,
// messages and exit status with exact text, so a change of wording in the program shows up here.
// The path comes from the build, so the freshly built program runs and not one found through PATH.
const std::string kTool = std::string(CAPRELLO_PROGRAM_DIR) + "/caprello-snippet";

// Inside single quotes the shell treats everything but the single quote as plain text. So each
// quote in the argument closes the quoted part, adds an escaped quote and opens it again: it's
// becomes 'it'\''s'. An empty argument becomes '', which still counts as one word.
std::string Quote(const std::string& arg)
{
    std::string quoted = "'";
    for (char c : arg)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A shell command line; standard error joins standard output when asked.
caprello::ProcessResult Shell(const std::string& command, const std::string& input = "")
{
    // The input becomes the shell's standard input, which the commands in the line inherit. That
    // is how a page reaches --read without a file name, and how a whole script reaches an inner
    // shell.
    return caprello::RunAndCapture({"/bin/sh", "-c", command}, input);
}

// A file that cannot be opened gives an empty string and no error, so a caller for whom that would
// hide a failure has to check for it.
std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& file, const std::string& text)
{
    // The unnamed stream is closed at the end of this statement, so the bytes are in the file
    // before the next command starts. An existing file is replaced; the parent folder must exist
    // already.
    std::ofstream(file, std::ios::binary) << text;
}

// Line breaks are dropped, and a final one adds no empty entry: "a\nb\n" gives two lines. Counting
// entries therefore counts printed lines.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Owns a new, uniquely named folder for as long as the object lives. The destructor deletes it
// with everything inside, so paths into it must not be used after the object's scope ends.
class TempFolder {
public:
    explicit TempFolder(const fs::path& below = fs::temp_directory_path())
    {
        // mkdtemp writes the chosen characters over the six X's in place, so it needs a modifiable
        // buffer and not a temporary's c_str().
        std::string name = (below / "caprello-read-XXXXXX").string();
        path_ = mkdtemp(name.data());
    }
    ~TempFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

} // namespace

// A round trip: commands make snippets, the snippets go into a page, --read turns the page back
// into commands, and running those must give the same bytes in the same order. The reader and the
// generator are checked against each other, not against stored text.
TEST(SnippetProgram, EachPrintedLineMakesItsSnippetAgain)
{
    ASSERT_TRUE(fs::exists(kTool)) << kTool;
    // Snippets whose settings need quoting: quotes, a line break, non-ASCII, a shell's $ and `.
    const std::vector<std::string> commands = {
        "WAVYTEXT " + Quote("txtText=It's \"$HOME\" `x`\nnext ünï") + " cmbStyle=#1",
        "STATUSTEXT --old-editor " + Quote("txtText=a\\b 'c'") + " sldSpeed=7",
        "JUMPLIST --snippet-id 808 --row " + Quote("Tom's page") + " t.htm --row x " + Quote("a b.htm") +
            " optButton=1 txtCaption=Go",
        "LASTMODIFIED",
    };
    std::string page = "<html>\n";
    std::vector<std::string> snippets;
    for (const std::string& command : commands) {
        const caprello::ProcessResult made = Shell(Quote(kTool) + " " + command);
        ASSERT_EQ(made.exitStatus, 0) << command;
        snippets.push_back(made.output);
        // The paragraph between the snippets makes the reader find where each one ends instead of
        // taking the page as one block.
        page += made.output + "\n<p>between</p>\n";
    }
    TempFolder folder;
    WriteFile(folder.path() / "page.htm", page);

    const caprello::ProcessResult read =
        Shell(Quote(kTool) + " --read " + Quote((folder.path() / "page.htm").string()));
    ASSERT_EQ(read.exitStatus, 0);
    // The output is a shell script: one command per snippet (a text's line break stays
    // inside its quotes). Run it with each word standing for caprello-snippet WORD.
    std::string script;
    // Each command word becomes a shell function that hands its arguments on unchanged through
    // "$@". The NUL byte after each snippet marks its end, since a snippet may hold line breaks
    // itself; && leaves the mark out when the program fails, so a failed command cannot pass for
    // an empty snippet.
    for (const char* word : {"WAVYTEXT", "STATUSTEXT", "JUMPLIST", "LASTMODIFIED"})
        script += std::string(word) + "() { " + Quote(kTool) + " " + word + " \"$@\" && printf '\\0'; }\n";
    script += read.output;
    const caprello::ProcessResult again = Shell(script);
    EXPECT_EQ(again.exitStatus, 0) << read.output;
    // The separators are built as one-character strings because a plain "\0" literal would add
    // nothing to a std::string.
    std::string expected;
    for (const std::string& snippet : snippets)
        expected += snippet + std::string(1, '\0');
    EXPECT_EQ(again.output, expected) << read.output;
    EXPECT_EQ(std::count(read.output.begin(), read.output.end(), '\n'), 5) << "four commands, one text on two lines";

    // Standard input when no file is named.
    const caprello::ProcessResult piped = Shell(Quote(kTool) + " --read", page);
    EXPECT_EQ(piped.exitStatus, 0);
    EXPECT_EQ(piped.output, read.output);
}

// Separates two outcomes: exit status 1 when a page was read but a snippet in it was skipped, and
// 2 when the page could not be read at all.
TEST(SnippetProgram, ReadReportsSnippetsEditedByHandAndExitsOne)
{
    const caprello::ProcessResult clock = Shell(Quote(kTool) + " CLOCK --snippet-id 5");
    std::string edited = clock.output;
    // Changing one number is enough to stop the snippet from matching a known form. If the
    // generated Clock no longer held this number, replace would throw and the test would fail
    // rather than compare an unedited page.
    edited.replace(edited.find("1000"), 4, "500");
    const std::string page = "one\ntwo\n" + edited + "\n" + clock.output + "\n";
    const caprello::ProcessResult read = Shell(Quote(kTool) + " --read 2>&1", page);
    EXPECT_EQ(read.exitStatus, 1);
    // The command of the second snippet comes before the report about the first, so the joined
    // output does not follow page order. The format setting is written out although the command
    // that made the Clock never gave it.
    EXPECT_EQ(read.output,
              "CLOCK --snippet-id 5 'cmbFormat=#0'\n"
              "standard input:3: skipped a Clock snippet that fits none of its forms\n");

    const caprello::ProcessResult missing = Shell(Quote(kTool) + " --read /nonexistent/page.htm 2>&1");
    EXPECT_EQ(missing.exitStatus, 2);
    EXPECT_EQ(missing.output, "caprello-snippet: cannot read /nonexistent/page.htm: No such file or directory\n");
}

TEST(SnippetProgram, RefreshRewritesOnlyChangedPagesKeepingTheirMode)
{
    TempFolder site;
    const fs::path old = site.path() / "news" / "old.htm";
    const fs::path upper = site.path() / "INDEX.HTML";
    const fs::path current = site.path() / "current.htm";
    const fs::path notes = site.path() / "notes.txt";
    fs::create_directories(old.parent_path());
    const std::string oldPage = ReadFile(std::string(READER_FIXTURES) + "/old-forms.htm");
    // A fixture that could not be read would come back empty, and the comparisons below would then
    // prove nothing.
    ASSERT_FALSE(oldPage.empty());
    WriteFile(old, oldPage);
    // The upper-case extension must count as a page too. Its content starts at the fixture's first
    // old snippet, after a line that ends in CR LF.
    WriteFile(upper, "<p>x</p>\r\n" + oldPage.substr(oldPage.find("<p>Today")));
    // Freshly made by the same program, so there is nothing to refresh in it. It is the control
    // for pages that must stay unwritten.
    const std::string today = Shell(Quote(kTool) + " CURRENTTIME").output + "\n";
    WriteFile(current, today);
    WriteFile(notes, oldPage); // not a page: never read
    ASSERT_EQ(chmod(old.c_str(), 0640), 0);
    // The inode number is kept because replacing a file by a new one changes it even when the
    // content comes out the same, which a comparison of text would miss.
    struct stat currentBefore {};
    ASSERT_EQ(stat(current.c_str(), &currentBefore), 0);

    // --check tells and changes nothing.
    const std::string refresh = Quote(kTool) + " --refresh ";
    const caprello::ProcessResult check = Shell(refresh + "--check " + Quote(site.path().string()) + " 2>/dev/null");
    EXPECT_EQ(check.exitStatus, 1);
    const std::vector<std::string> checkLines = Lines(check.output);
    // Two pages and the summary. This has to be an assertion that stops the test, because the
    // lines are indexed just below.
    ASSERT_EQ(checkLines.size(), 3u) << check.output;
    // A search with rfind from position 0 can match only at the start, so a result of 0 means the
    // line begins with this text. The order is fixed as well: INDEX.HTML is listed before
    // news/old.htm.
    EXPECT_EQ(checkLines[0].rfind(upper.string() + ": would refresh ", 0), 0u) << checkLines[0];
    EXPECT_EQ(checkLines[1].rfind(old.string() + ": would refresh ", 0), 0u) << checkLines[1];
    EXPECT_EQ(checkLines[2].rfind("2 files would change, ", 0), 0u) << checkLines[2];
    EXPECT_EQ(ReadFile(old), oldPage);

    // The refresh itself: same lines, the pages rewritten, the rest untouched.
    const caprello::ProcessResult done = Shell(refresh + Quote(site.path().string()) + " 2>&1");
    EXPECT_EQ(done.exitStatus, 1) << "the Clock edited by hand is reported";
    EXPECT_NE(done.output.find(old.string() + ":16: skipped a Clock snippet that fits none of its forms\n"),
              std::string::npos)
        << done.output;
    EXPECT_NE(done.output.find("2 files changed, "), std::string::npos) << done.output;
    const std::string refreshed = ReadFile(old);
    EXPECT_NE(refreshed, oldPage);
    // This piece of script belongs to the old form, so its absence shows that the snippet was
    // replaced and not merely added to.
    EXPECT_EQ(refreshed.find("<= 99"), std::string::npos);
    // Everything ahead of the first old snippet must stay byte for byte as it was.
    EXPECT_EQ(refreshed.substr(0, oldPage.find("<p>Today")), oldPage.substr(0, oldPage.find("<p>Today")));
    struct stat info {};
    ASSERT_EQ(stat(old.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions, which must still be the 0640
    // set above and not those a newly created file would get.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFile(notes), oldPage);
    struct stat currentAfter {};
    ASSERT_EQ(stat(current.c_str(), &currentAfter), 0);
    EXPECT_EQ(currentAfter.st_ino, currentBefore.st_ino) << "a page already up to date is not written";
    EXPECT_EQ(ReadFile(current), today);
    // The temporary files of a refresh have names that start with a dot, and no page made here
    // does, so a name with a leading dot is a leftover.
    for (const auto& entry : fs::recursive_directory_iterator(site.path()))
        EXPECT_EQ(entry.path().filename().string().rfind(".", 0), std::string::npos) << "left behind: " << entry.path();

    // Nothing more to do: the check passes apart from the edited Clock.
    const caprello::ProcessResult after = Shell(refresh + "--check " + Quote(old.string()) + " 2>/dev/null");
    EXPECT_EQ(after.output, "0 files would change, 0 snippets\n");
}

// Both forms of wrong use exit with 2. The first printed line alone is compared, so usage text may
// follow it.
TEST(SnippetProgram, RefreshWithoutAPathIsWrongUse)
{
    const caprello::ProcessResult none = Shell(Quote(kTool) + " --refresh --check 2>&1");
    EXPECT_EQ(none.exitStatus, 2);
    EXPECT_EQ(Lines(none.output).at(0), "caprello-snippet: --refresh needs a file or folder");
    const caprello::ProcessResult missing = Shell(Quote(kTool) + " --refresh /nonexistent/site 2>&1");
    EXPECT_EQ(missing.exitStatus, 2);
    EXPECT_EQ(Lines(missing.output).at(0), "caprello-snippet: /nonexistent/site: No such file or directory");
}

// Replacing a page with a new file would leave its other hard link on the old content, and would
// turn a symbolic link into a plain file. Such pages must be reported and left as they are,
// whether named directly or found in a folder.
TEST(SnippetProgram, RefreshNeverSplitsHardLinksNorWritesThroughSymbolicLinks)
{
    TempFolder site;
    const std::string old = ReadFile(std::string(READER_FIXTURES) + "/old-forms.htm");
    const fs::path linked = site.path() / "linked.htm", other = site.path() / "other-name.htm";
    const fs::path target = site.path() / "target.htm", link = site.path() / "pages" / "link.htm";
    fs::create_directories(link.parent_path());
    WriteFile(linked, old);
    fs::create_hard_link(linked, other);
    WriteFile(target, old);
    // The target of a relative link is resolved from the link's own folder, so ../target.htm leads
    // from pages/ to the file in the site's root.
    fs::create_symlink("../target.htm", link);

    const std::string refresh = Quote(kTool) + " --refresh ";
    // The three runs share the same files, so their order counts: the folder comes last because
    // that run does refresh target.htm, which the first two must leave old.
    for (const fs::path& named : {linked, link, site.path()}) {
        const caprello::ProcessResult done = Shell(refresh + Quote(named.string()) + " 2>&1");
        // A page left alone counts as something to report, so each run ends with 1, including the
        // last, which also refreshes a page.
        EXPECT_EQ(done.exitStatus, 1) << done.output;
        EXPECT_EQ(ReadFile(linked), old);
        EXPECT_EQ(ReadFile(other), old);
        EXPECT_TRUE(fs::is_symlink(link));
        if (named == link)
            EXPECT_NE(done.output.find(link.string() + " not refreshed: it is a symbolic link"), std::string::npos)
                << done.output;
        else
            EXPECT_NE(done.output.find(linked.string() + " not refreshed: it has 2 names (hard links)"),
                      std::string::npos)
                << done.output;
        // The folder run reaches target.htm under its own name and refreshes it there, while
        // pages/link.htm is named and not followed. In the runs before, nothing may have reached
        // the target, even with the link given as the argument.
        if (named == site.path()) {
            EXPECT_NE(done.output.find(link.string() + ": a symbolic link, not followed"), std::string::npos)
                << done.output;
            EXPECT_NE(ReadFile(target), old) << "the file itself is refreshed";
        } else {
            EXPECT_EQ(ReadFile(target), old);
        }
    }
}

// A leftover is removed when three things hold: its name has the pattern of a refresh's temporary
// file, it is old enough, and no process holds a lock on it. The stale file meets all three; each
// of the others fails at least one.
TEST(SnippetProgram, RefreshRemovesOnlyItsOwnStaleTemporaryFiles)
{
    TempFolder site;
    const std::string old = ReadFile(std::string(READER_FIXTURES) + "/old-forms.htm");
    WriteFile(site.path() / "a.htm", old);
    // Left by a refresh killed midway, one still held by a running refresh, and files of others.
    const fs::path stale = site.path() / ".a.htm.caprello-refresh-Ab12Cd";
    const fs::path held = site.path() / ".a.htm.caprello-refresh-Ef34Gh";
    // The first lacks the marker. The second has it, but with one character after it instead of
    // six, and there is no b.htm in the folder.
    const std::vector<fs::path> others = {site.path() / ".a.htm.XyZ123", site.path() / ".b.htm.caprello-refresh-x"};
    for (const fs::path& file : others)
        WriteFile(file, "theirs");
    WriteFile(stale, "half");
    WriteFile(held, "half");
    // Both made an hour before, by the file system's clock.
    for (const fs::path& file : {stale, held})
        fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(1));
    // The lock belongs to this open descriptor and stands for a refresh still at work. Read access
    // is enough for an exclusive flock.
    const int holder = open(held.c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);

    const caprello::ProcessResult done = Shell(Quote(kTool) + " --refresh " + Quote(site.path().string()) + " 2>&1");
    // Closing the descriptor releases the lock, so it must wait until the program has finished;
    // earlier, the held file would look just like the stale one.
    close(holder);
    EXPECT_NE(done.output.find("removed " + stale.string() + ", left by a refresh that was stopped"), std::string::npos)
        << done.output;
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(held));
    for (const fs::path& file : others)
        EXPECT_EQ(ReadFile(file), "theirs") << file;
    EXPECT_NE(ReadFile(site.path() / "a.htm"), old);
}

TEST(SnippetProgram, RefreshLeavesTheTemporaryFilesOfARefreshJustBegun)
{
    TempFolder site;
    WriteFile(site.path() / "a.htm", ReadFile(std::string(READER_FIXTURES) + "/old-forms.htm"));
    // Made a moment ago by another refresh, not yet locked by it.
    const fs::path fresh = site.path() / ".a.htm.caprello-refresh-Ij56Kl";
    WriteFile(fresh, "half");
    const caprello::ProcessResult done = Shell(Quote(kTool) + " --refresh " + Quote(site.path().string()) + " 2>&1");
    EXPECT_EQ(done.output.find("removed"), std::string::npos) << done.output;
    EXPECT_TRUE(fs::exists(fresh));
}

TEST(SnippetProgram, WhatCannotBeReadIsNamedWithTheSystemsReason)
{
    TempFolder folder;
    const fs::path fifo = folder.path() / "fifo.htm", loop = folder.path() / "loop.htm";
    // Nobody writes to this FIFO, so an ordinary open for reading would wait for ever. The
    // expected message means the program finds out what it is before it blocks.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The link names itself, which makes the system give up with the reason about too many levels.
    fs::create_symlink("loop.htm", loop);
    WriteFile(folder.path() / "page.htm", Shell(Quote(kTool) + " CLOCK --snippet-id 5").output);
    struct Case {
        std::string args, output;
    };
    // The prefix the program puts before its own messages.
    const std::string tool = "caprello-snippet: ";
    // The last case writes to /dev/full, where each write fails as on a full disk: output that is
    // lost must be reported, not dropped quietly.
    const Case cases[] = {
        {"--read " + Quote(folder.path().string()),
         tool + "cannot read " + folder.path().string() + ": it is a folder\n"},
        {"--read " + Quote(fifo.string()), tool + "cannot read " + fifo.string() + ": it is not a regular file\n"},
        {"--read " + Quote(loop.string()),
         tool + "cannot read " + loop.string() + ": Too many levels of symbolic links\n"},
        {"--refresh " + Quote(loop.string()), tool + loop.string() + ": Too many levels of symbolic links\n"},
        {"--read " + Quote((folder.path() / "page.htm").string()) + " >/dev/full",
         tool + "cannot write standard output: No space left on device\n"},
    };
    for (const Case& c : cases) {
        // The order of the redirections matters. 2>&1 comes first and ties standard error to the
        // pipe; a later >/dev/full then moves standard output alone. The other way round, the
        // message would go to /dev/full too. grep takes out the summary line that a refresh
        // prints.
        const caprello::ProcessResult done = Shell(Quote(kTool) + " 2>&1 " + c.args + " | grep -v ' changed, '");
        EXPECT_EQ(done.output, c.output) << c.args;
    }
    // The exit status of each.
    for (const std::string& args : {"--read " + Quote(folder.path().string()), "--read " + Quote(fifo.string()),
                                    "--read " + Quote((folder.path() / "page.htm").string()) + " >/dev/full"})
        EXPECT_EQ(Shell(Quote(kTool) + " " + args + " 2>/dev/null").exitStatus, 2) << args;
}

TEST(SnippetProgram, ASnippetWhoseTextHoldsANulIsNamedNotPrinted)
{
    std::string snippet = Shell(Quote(kTool) + " STATUSTEXT " + Quote("txtText=a_b")).output;
    // A NUL cannot be passed as part of an argument, so the snippet is made with an underscore and
    // changed afterwards. Each underscore in the snippet is replaced.
    std::replace(snippet.begin(), snippet.end(), '_', '\0');
    const caprello::ProcessResult read = Shell(Quote(kTool) + " --read 2>&1", "<p>\n" + snippet + "\n");
    EXPECT_EQ(read.exitStatus, 1);
    EXPECT_EQ(read.output,
              "standard input:2: skipped a STATUSTEXT snippet whose text holds a NUL character, which "
              "no command line can carry\n");
}

// The same round trip as for short snippets, for a list so long that neither the command that
// makes it nor the one that --read prints could carry the rows as arguments.
TEST(SnippetProgram, AListTooLongForACommandLineReadsIntoAHereDocument)
{
    TempFolder folder;
    std::string rows;
    // A row with a five-digit number takes 110 bytes, and all rows together come to about 3.6
    // million bytes.
    for (int k = 0; k < 32767; ++k)
        rows += "Page number " + std::to_string(k) +
                " with a rather long name for its row\thttps://www.example.org/"
                "some/long/path/to/page" +
                std::to_string(k) + ".htm\n";
    WriteFile(folder.path() / "rows.tsv", rows);
    // The rows go in through a file, because the shell could not start the program with this many
    // arguments.
    const caprello::ProcessResult made =
        Shell(Quote(kTool) + " JUMPLIST --snippet-id 42 --rows-from " + Quote((folder.path() / "rows.tsv").string()) +
              " optButton=1 txtCaption=Go");
    ASSERT_EQ(made.exitStatus, 0);
    // Guards the premise. On a system with a higher limit the test stops here instead of passing
    // without having tried a list that is too long.
    ASSERT_GT(made.output.size(), std::size_t(sysconf(_SC_ARG_MAX))) << "more than a command line holds";
    WriteFile(folder.path() / "page.htm", "<p>\n" + made.output + "\n</p>\n");

    const caprello::ProcessResult read =
        Shell(Quote(kTool) + " --read " + Quote((folder.path() / "page.htm").string()));
    ASSERT_EQ(read.exitStatus, 0);
    // The shell feeds the here-document to the command's standard input, where --rows-from reads
    // it. The quotes around the delimiter stop the shell from expanding anything in the rows.
    EXPECT_EQ(read.output.rfind(
                  "JUMPLIST --snippet-id 42 --rows-from /dev/stdin optButton=1 txtCaption=Go <<'CAPRELLO_ROWS'\n", 0),
              0u)
        << read.output.substr(0, 200);
    // The script goes to the shell on its standard input: it is too long for a command line too.
    const caprello::ProcessResult again =
        Shell("/bin/sh", "JUMPLIST() { " + Quote(kTool) + " JUMPLIST \"$@\"; }\n" + read.output);
    EXPECT_EQ(again.exitStatus, 0);
    // Compared as a plain condition, so that a failure does not print megabytes of both texts.
    EXPECT_TRUE(again.output == made.output) << "the list made again differs";
}

namespace {

// A page holding one snippet of an old form that a refresh rewrites (the fixture's Current Date).
std::string OldSnippetPage()
{
    const std::string fixture = ReadFile(std::string(READER_FIXTURES) + "/old-forms.htm");
    const std::size_t start = fixture.find("<p>Today");
    // The length includes the line break: with the start at 100 and the break at 180, 180 + 1 -
    // 100 = 81 bytes. If the fixture is missing or lacks the mark, substr throws, so no empty page
    // gets into a test.
    return fixture.substr(start, fixture.find('\n', start) + 1 - start);
}

// The status stays -1 when the pipe could not be made, and is -1 too when a signal ended the
// program.
struct HeldRun {
    int exitStatus = -1;
    std::string output, errors;
};

// Runs caprello-snippet with its standard output into a pipe of one page that nobody reads
// until the first output has come: then meanwhile() runs while the program waits to write
// (it can have written no more than its output buffer and the pipe hold), and the rest is read.
HeldRun RunHeldAtFirstOutput(const std::vector<std::string>& args, const std::function<void()>& meanwhile)
{
    HeldRun run;
    int pipeFds[2];
    // The child needs its output end alone. With close-on-exec, the original descriptors vanish
    // when the program starts, while the copy dup2 makes as descriptor 1 stays open.
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return run;
    // A small pipe fills after a few lines, which makes the program wait early in its work.
    fcntl(pipeFds[1], F_SETPIPE_SZ, 4096);
    char errorsName[] = "/tmp/caprello-held-XXXXXX";
    const int errorsFd = mkstemp(errorsName);
    // The file has no name from here on but lives until its descriptor is closed, so nothing is
    // left behind. Errors go to a file and not to a second pipe, since a full pipe that nobody
    // reads would block the program at the wrong place.
    unlink(errorsName);
    std::vector<char*> argv;
    // execv takes pointers to modifiable characters but does not change them. They point into
    // kTool and args, which outlive the call, and the array is complete before the fork.
    argv.push_back(const_cast<char*>(kTool.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], 1);
        dup2(errorsFd, 2);
        execv(argv[0], argv.data());
        // Reached only when execv failed. _exit leaves without running the test process's exit
        // handlers or flushing its buffers a second time; 127 is what a shell uses for a command
        // it cannot run.
        _exit(127);
    }
    // As long as this process held the writing end, the read loop below would never see the end of
    // the output.
    close(pipeFds[1]);
    pollfd ready{pipeFds[0], POLLIN, 0};
    // Waits up to two minutes and reads nothing, so the bytes stay in the pipe and keep it full.
    // poll also returns 1 when the program ends without output, and meanwhile() runs then as well.
    if (poll(&ready, 1, 120000) == 1)
        meanwhile();
    char buffer[4096];
    // Zero is the end of the output. An interrupted read is tried again, and another error ends
    // the loop.
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) != 0;)
        if (n > 0)
            run.output.append(buffer, static_cast<std::size_t>(n));
        else if (errno != EINTR)
            break;
    close(pipeFds[0]);
    int status = 0;
    // Waiting comes after the reading, because before that the program may still be blocked on the
    // full pipe and would never end.
    waitpid(child, &status, 0);
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The child wrote through a copy of this descriptor, which shares its position, so the
    // position is now at the end of the errors.
    lseek(errorsFd, 0, SEEK_SET);
    for (ssize_t n; (n = read(errorsFd, buffer, sizeof buffer)) > 0;)
        run.errors.append(buffer, static_cast<std::size_t>(n));
    close(errorsFd);
    return run;
}

} // namespace

// A folder of the site replaced by a link to a folder outside while the refresh is busy with
// the 400 pages before it: whether the walk has reached that folder yet or is inside it, no
// page outside is written and the run names what it left.
TEST(SnippetProgram, RefreshNeverWritesThroughAFolderSwappedForALinkMidway)
{
    const std::string old = OldSnippetPage();
    // Long names make long output lines: the program fills its output long before it is done
    // with folder a, and waits there while the folder is swapped.
    std::vector<std::string> names;
    // Four-digit numbers keep the names equally long: 5 + 4 + 1 + 190 + 4 = 204 characters. The
    // output lines for 400 pages pass 80,000 bytes, far beyond the pipe. A temporary name built
    // around one takes 1 + 204 + 18 + 6 = 229 characters, within the usual limit of 255.
    for (int k = 0; k < 400; ++k)
        names.push_back("page-" + std::to_string(1000 + k) + "-" + std::string(190, 'n') + ".htm");
    struct Case {
        std::string swapped, report;
    };
    // Folder z is swapped before the walk gets there and must be seen as a link; folder a is
    // swapped while its pages are being rewritten. The % stands for the temporary folder's path,
    // not known until the loop runs.
    const Case cases[] = {
        {"z", "site/z: a symbolic link, not followed\n"},
        {"a", " not refreshed: the folder %/site/a was moved or replaced during the refresh\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("swapped: " + c.swapped);
        TempFolder top;
        const fs::path site = top.path() / "site", outside = top.path() / "outside";
        // The outside tree has the same folders and names as the site, so a write that went by
        // path after the swap would land on a real page there and be noticed.
        for (const fs::path& root : {site, outside}) {
            fs::create_directories(root / "a");
            fs::create_directories(root / "z");
            for (const std::string& name : names)
                WriteFile(root / "a" / name, old);
            WriteFile(root / "z" / "page.htm", old);
        }
        // The real folder is moved away first, which frees its name for the link. The link's
        // target is relative to site/, so ../outside/ leads to the twin folder.
        const HeldRun run = RunHeldAtFirstOutput({"--refresh", site.string()}, [&] {
            fs::rename(site / c.swapped, top.path() / "moved");
            fs::create_symlink("../outside/" + c.swapped, site / c.swapped);
        });
        EXPECT_EQ(run.exitStatus, 1) << run.errors;
        std::string report = c.report;
        // The report for folder a has the path in the middle, so it is filled in there; the one
        // for z starts with the path and gets the program's prefix as well.
        if (const std::size_t at = report.find('%'); at != std::string::npos)
            report.replace(at, 1, top.path().string());
        else
            report = "caprello-snippet: " + top.path().string() + "/" + report;
        EXPECT_NE(run.errors.find(report), std::string::npos) << run.errors.substr(0, 2000);
        std::vector<std::string> written;
        // A regular file whose content is not the old page counts, so a temporary file left
        // outside would be found along with a rewritten page.
        for (const auto& entry : fs::recursive_directory_iterator(outside))
            if (entry.is_regular_file() && ReadFile(entry.path()) != old)
                written.push_back(entry.path().string());
        // The message is evaluated only on failure, when the list has at least one entry to show.
        EXPECT_TRUE(written.empty()) << written.size() << " pages outside the site written, as " << written[0];
        // The summary must still come, which shows that the run went on to its end after the swap.
        EXPECT_NE(run.output.find(" changed, "), std::string::npos) << "the summary";
    }
}

namespace {

// A file system here that keeps user.* extended attributes and access control lists: the
// temporary folder's, else the build tree's. Empty when neither does.
fs::path FolderWithAttributes()
{
    for (const fs::path& place : {fs::temp_directory_path(), fs::path(READER_SCRATCH)}) {
        // The process id keeps test programs that run at the same time from using one another's
        // probe.
        const fs::path probe = place / ("caprello-xattr-probe-" + std::to_string(getpid()));
        WriteFile(probe, "");
        // Setting an attribute is the one sure test, since support depends on the file system and
        // on how it is mounted.
        const bool kept = setxattr(probe.c_str(), "user.caprello.probe", "1", 1, 0) == 0;
        fs::remove(probe);
        if (kept)
            return place;
    }
    return {};
}

// A POSIX access control list as the system.posix_acl_* attributes hold it: a version, then
// entries of tag, permissions and id, in tag order.
std::string AccessControlList(const std::vector<std::array<std::uint32_t, 3>>& entries)
{
    std::string list;
    // Writes the lowest byte first, the order these attributes use on each machine. The id 4321 is
    // 0x10E1, so as four bytes it becomes E1 10 00 00.
    auto put = [&](std::uint32_t value, int bytes) {
        for (int k = 0; k < bytes; ++k)
            list += static_cast<char>((value >> (8 * k)) & 0xFF);
    };
    put(2, 4);
    // An entry takes 2 + 2 + 4 = 8 bytes, so a list of five with its version is 44 bytes long. The
    // entries are written as given; the caller keeps them in tag order.
    for (const auto& [tag, permissions, id] : entries) {
        put(tag, 2);
        put(permissions, 2);
        put(id, 4);
    }
    return list;
}

// An attribute that is absent gives nullopt, which differs from one that is present and empty. A
// value longer than the buffer gives nullopt too.
std::optional<std::string> Attribute(const fs::path& file, const std::string& name)
{
    char value[4096];
    const ssize_t size = getxattr(file.c_str(), name.c_str(), value, sizeof value);
    if (size < 0)
        return std::nullopt;
    return std::string(value, static_cast<std::size_t>(size));
}

} // namespace

TEST(SnippetProgram, RefreshKeepsExtendedAttributesAndAccessControlListsOfAPage)
{
    const fs::path place = FolderWithAttributes();
    ASSERT_FALSE(place.empty()) << "neither " << fs::temp_directory_path() << " nor " << READER_SCRATCH
                                << " keeps user.* extended attributes: this test needs a file system that does";
    const TempFolder folder(place);
    const fs::path& site = folder.path();
    const std::string old = OldSnippetPage();
    // The tags of the list's entries. kAny fills the id of entries that name no particular user or
    // group.
    constexpr std::uint32_t kUserObj = 1, kUser = 2, kGroupObj = 4, kMask = 0x10, kOther = 0x20, kAny = 0xFFFFFFFF;

    // A page with attributes of its own and a list that gives user 4321 read access.
    const fs::path page = site / "page.htm";
    WriteFile(page, old);
    ASSERT_EQ(chmod(page.c_str(), 0640), 0);
    // With such a list the group bits of the mode show the mask. Owner 6, mask 4 and others 0 read
    // as 0640, so the mode checked at the end agrees with the list.
    const std::string access = AccessControlList(
        {{kUserObj, 6, kAny}, {kUser, 4, 4321}, {kGroupObj, 4, kAny}, {kMask, 4, kAny}, {kOther, 0, kAny}});
    const std::vector<std::pair<std::string, std::string>> attributes = {
        {"user.caprello.note", "kept"}, {"user.mime_type", "text/html"}, {"system.posix_acl_access", access}};
    for (const auto& [name, value] : attributes)
        ASSERT_EQ(setxattr(page.c_str(), name.c_str(), value.data(), value.size(), 0), 0)
            << name << ": " << std::strerror(errno);
    // Read back instead of reusing the values set, so the comparison is between what the system
    // reports before and after the refresh.
    std::map<std::string, std::optional<std::string>> before;
    for (const auto& [name, value] : attributes)
        before[name] = Attribute(page, name);

    // A page made before its folder had a default list: the new file takes none from it.
    const fs::path plain = site / "inherits" / "plain.htm";
    fs::create_directory(plain.parent_path());
    // The page must exist before the default list is set below, or it would inherit an access list
    // itself and the last check would mean nothing.
    WriteFile(plain, old);
    const std::string inherited = AccessControlList(
        {{kUserObj, 7, kAny}, {kUser, 7, 4321}, {kGroupObj, 5, kAny}, {kMask, 7, kAny}, {kOther, 5, kAny}});
    ASSERT_EQ(setxattr(plain.parent_path().c_str(), "system.posix_acl_default", inherited.data(), inherited.size(), 0),
              0)
        << std::strerror(errno);

    const caprello::ProcessResult done = Shell(Quote(kTool) + " --refresh " + Quote(site.string()) + " 2>&1");
    EXPECT_EQ(done.exitStatus, 0) << done.output;
    EXPECT_NE(ReadFile(page), old) << "refreshed";
    for (const auto& [name, value] : attributes)
        EXPECT_EQ(Attribute(page, name), before[name]) << name;
    struct stat info {};
    ASSERT_EQ(stat(page.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_NE(ReadFile(plain), old) << "refreshed";
    // A file newly created in this folder takes over the default list, so a refresh that writes a
    // new file has to remove it again. The result must be as bare as the page it replaces.
    EXPECT_EQ(Attribute(plain, "system.posix_acl_access"), std::nullopt) << "an access list the page did not have";
}

// A sparse file of a terabyte among the pages, and standard input that never ends: each is
// named with the limit and left alone, the other pages are read and refreshed and the summary
// comes.
TEST(SnippetProgram, APageTooLargeOrWithoutEndIsNamedAndTheOthersAreRead)
{
    TempFolder site;
    const std::string old = OldSnippetPage();
    const fs::path big = site.path() / "b-big.htm";
    WriteFile(site.path() / "a.htm", old);
    WriteFile(site.path() / "c.htm", old);
    WriteFile(big, old);
    // Extends the file to 2 to the power of 40 bytes without storing them, so it takes hardly any
    // disk space. It still starts with an old snippet, which must stay unrefreshed.
    ASSERT_EQ(truncate(big.c_str(), std::int64_t(1) << 40), 0) << std::strerror(errno);
    const std::string tooLarge = "it is larger than 256 MiB, the largest page read\n";

    // The large file is named first, so that the output of the second proves reading went on.
    const caprello::ProcessResult read = Shell(Quote(kTool) + " --read " + Quote(big.string()) + " " +
                                               Quote((site.path() / "a.htm").string()) + " 2>&1");
    EXPECT_EQ(read.exitStatus, 1);
    EXPECT_EQ(read.output.rfind("caprello-snippet: " + big.string() + " not read: " + tooLarge, 0), 0u) << read.output;
    EXPECT_NE(read.output.find("\nCURRENTDATE "), std::string::npos) << "the next file is read: " << read.output;

    const caprello::ProcessResult refreshed =
        Shell(Quote(kTool) + " --refresh " + Quote(site.path().string()) + " 2>&1");
    EXPECT_EQ(refreshed.exitStatus, 1);
    // The message about the large page has to stand between the lines of its neighbours, in the
    // order of the names, even though it goes to another stream. The summary counts the two pages
    // that were written.
    EXPECT_EQ(refreshed.output, site.path().string() + "/a.htm: refreshed 1 snippet\n" + "caprello-snippet: " +
                                    big.string() + " not refreshed: " + tooLarge + site.path().string() +
                                    "/c.htm: refreshed 1 snippet\n" + "2 files changed, 2 snippets\n");

    // Another program writing to standard input without end: the limit, not all memory, ends
    // the reading (the memory is capped so that a reader without a limit fails here, not the machine).
    const caprello::ProcessResult endless =
        Shell("ulimit -v 2000000; yes '<p>more and more</p>' | " + Quote(kTool) + " --read 2>&1");
    EXPECT_EQ(endless.exitStatus, 1);
    EXPECT_EQ(endless.output, "caprello-snippet: standard input not read: " + tooLarge);
}

namespace {

// The snippet the arguments make, made here (a command line could not carry them all).
std::string Snippet(const std::vector<std::string>& args)
{
    caprello::FixedSnippetId ids("77");
    const caprello::Outcome made = caprello::GenerateFromArguments(args, ids);
    // An EXPECT, because the stopping ASSERT forms cannot be used in a function that returns a
    // value. On failure the snippet is returned as it is and the caller carries on.
    EXPECT_TRUE(made.ok()) << args[0];
    return made.snippet;
}

} // namespace

// What --read prints for a page remakes its snippet byte for byte through the real program:
// rows named as options, and single settings longer than one argument may be.
TEST(SnippetProgram, PrintedLinesRemakeSnippetsWithRowsNamedAsOptionsAndVeryLongTexts)
{
    std::string longText;
    // Linux allows 128 KiB for a single argument, whatever the total. At 200 KiB this text cannot
    // be passed directly even on an otherwise short command line.
    while (longText.size() < 200 * 1024)
        longText += "Welcome to our pages, ";
    // A long text of many lines, some of them the here-document's usual delimiter.
    std::string lines;
    // A line equal to the delimiter would end the here-document early, so the printed command must
    // pick another one. The quotes, dollar sign, backquotes and final backslash check that the
    // shell leaves the text alone.
    while (lines.size() < 150 * 1024)
        lines += "a line\nCAPRELLO_TEXT\n  'quoted' $HOME `x` \\\n";
    const std::string longUrl = "https://www.example.org/?q=" + std::string(150 * 1024, 'q');
    struct Case {
        std::vector<std::string> args;
        std::string starts; // how the printed line starts
    };
    // In order: row names that look like options, one long setting, a long setting that holds the
    // usual delimiter, and long rows with a long setting together. The last needs two
    // here-documents, so the rows take standard input and the text descriptor 3.
    const Case cases[] = {
        {{"JUMPLIST", "--snippet-id", "8", "--row", "--help", "help.htm", "--row", "--version", "v.htm", "optButton=1",
          "txtCaption=--help"},
         "JUMPLIST --snippet-id 8 --row --help help.htm --row --version v.htm"},
        {{"STATUSTEXT", "txtText=" + longText, "sldSpeed=7"},
         "STATUSTEXT --setting-from /dev/stdin sldSpeed=7 <<'CAPRELLO_TEXT'\ntxtText=Welcome"},
        {{"WAVYTEXT", "txtText=" + lines},
         "WAVYTEXT --setting-from /dev/stdin 'cmbStyle=#0' <<'CAPRELLO_TEXT_1'\ntxtText=a line\nCAPRELLO_TEXT\n"},
        {{"JUMPLIST", "--snippet-id", "11", "--row", "Home", "index.htm", "--row", "Search", longUrl, "optButton=1",
          "txtCaption=" + longText},
         "JUMPLIST --snippet-id 11 --rows-from /dev/stdin optButton=1 --setting-from /dev/fd/3 <<'CAPRELLO_ROWS' "
         "3<<'CAPRELLO_TEXT'\nHome\tindex.htm\nSearch\thttps://"},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.starts);
        const std::string snippet = Snippet(c.args);
        WriteFile(folder.path() / "page.htm", "<p>\n" + snippet + "\n</p>\n");
        const caprello::ProcessResult read =
            Shell(Quote(kTool) + " --read " + Quote((folder.path() / "page.htm").string()));
        ASSERT_EQ(read.exitStatus, 0);
        EXPECT_EQ(read.output.rfind(c.starts, 0), 0u) << read.output.substr(0, 300);
        const std::string& word = c.args[0];
        // Redirections written after the function's name apply while it runs, so the program
        // inside inherits standard input and descriptor 3 from the printed line.
        const caprello::ProcessResult again =
            Shell("/bin/sh", word + "() { " + Quote(kTool) + " " + word + " \"$@\"; }\n" + read.output);
        EXPECT_EQ(again.exitStatus, 0);
        EXPECT_TRUE(again.output == snippet) << "made again: " << again.output.substr(0, 300);
    }
}

namespace {

// Puts a line feed after each carriage return, so "a\rb" becomes "a\r\nb". Other characters are
// copied unchanged, so the text must not hold CR LF already.
std::string WithCrLf(const std::string& snippet)
{
    std::string out;
    for (char c : snippet)
        out += c == '\r' ? std::string("\r\n") : std::string(1, c);
    return out;
}

} // namespace

// Follows one small site through a whole move: read it, try it with --check, convert it, read it
// again, and confirm that a second pass finds nothing to do.
TEST(SnippetProgram, ASiteIsReadInItsFormsAndMovedToTheModernFormInOneCommand)
{
    TempFolder site;
    const fs::path index = site.path() / "index.htm";
    const fs::path news = site.path() / "news" / "a.htm";
    fs::create_directories(news.parent_path());
    // The format differs from the default #0 seen in the other Clocks, so a conversion that lost
    // the settings would show.
    const std::string classic = Snippet({"CLOCK", "--snippet-id", "101", "cmbFormat=#1"});
    const std::string modern = Snippet({"CLOCK", "--snippet-id", "102", "--modern"});
    const std::string shared = Snippet({"CLOCK", "--snippet-id", "103", "--shared-script"});
    const std::string oldClassic = Snippet({"CLOCK", "--snippet-id", "104", "--old-editor"});
    const std::string status = Snippet({"STATUSTEXT", "txtText=Hi"});
    // The same templates build the pages before the move and those expected after it, so the two
    // can differ in nothing but the snippets.
    auto indexPage = [](const std::string& first, const std::string& second) {
        return "<html><body>\n<p>Time: " + first + "</p>\n<p>Also " + second + "</p>\n</body></html>\n";
    };
    // An editor that stores CR LF; the oldest editor's snippet in its font element.
    auto newsPage = [](const std::string& first, const std::string& second, const std::string& third) {
        return "<p>" + WithCrLf(first) + "</p>\r\n<p>" + WithCrLf(second) + "</p>\r\n<font>" + WithCrLf(third) +
               "</font>\r\n";
    };
    WriteFile(index, indexPage(classic, modern));
    WriteFile(news, newsPage(shared, status, oldClassic));
    const std::string tool = Quote(kTool);
    const std::string sitePath = Quote(site.path().string());

    // Each snippet in its form; nothing to refresh.
    const caprello::ProcessResult read = Shell(tool + " --read " + Quote(index.string()) + " " + Quote(news.string()));
    EXPECT_EQ(read.exitStatus, 0);
    // Files come in the order they were named, and snippets in page order within each: 103, the
    // status text, then 104. CR LF line breaks and the font element around the last do not stop
    // them from being recognised.
    EXPECT_EQ(read.output,
              "CLOCK --snippet-id 101 'cmbFormat=#1'\n"
              "CLOCK --snippet-id 102 --modern 'cmbFormat=#0'\n"
              "CLOCK --snippet-id 103 --shared-script 'cmbFormat=#0'\n"
              "STATUSTEXT txtText=Hi sldSpeed=50\n"
              "CLOCK --snippet-id 104 --old-editor 'cmbFormat=#0'\n");
    // With no form asked for, a refresh keeps each snippet in the form it has, so current snippets
    // of different forms count as up to date.
    const caprello::ProcessResult kept = Shell(tool + " --refresh " + sitePath + " 2>&1");
    EXPECT_EQ(kept.exitStatus, 0);
    EXPECT_EQ(kept.output, "0 files changed, 0 snippets\n");

    // --check first: what would change, and nothing changes.
    const caprello::ProcessResult check = Shell(tool + " --refresh --check --modern " + sitePath + " 2>/dev/null");
    EXPECT_EQ(check.exitStatus, 1);
    // One snippet in each page would change: 101 in the first and 104 in the second. 102 and 103
    // are in a modern form already, and the status text is not counted.
    EXPECT_EQ(check.output, index.string() + ": would refresh 1 snippet\n" + news.string() +
                                ": would refresh 1 snippet\n2 files would change, 2 snippets\n");
    EXPECT_EQ(ReadFile(index), indexPage(classic, modern));

    // The classic snippets in the modern form, same settings and ids, in the page's line
    // breaks; the modern ones keep theirs. A word the modern form refuses stays classic, named.
    // What it tells goes to standard output, what it keeps to standard error: each read whole.
    TempFolder elsewhere;
    // Kept outside the site, so the file that collects the messages is not inside the folder being
    // refreshed.
    const fs::path errors = elsewhere.path() / "errors.txt";
    const caprello::ProcessResult done =
        Shell(tool + " --refresh --modern " + sitePath + " 2>" + Quote(errors.string()));
    caprello::FixedSnippetId ids("5");
    // The generator is asked whether it makes this word in the modern form, and its own refusal
    // text goes into the expected message. The expectation follows the generator instead of
    // repeating its wording.
    const caprello::Outcome statusModern =
        caprello::GenerateFromArguments({"STATUSTEXT", "--modern", "txtText=Hi"}, ids);
    const std::string refused =
        statusModern.ok()
            ? ""
            : news.string() + ":2: kept a Status Text snippet in the classic form: " + statusModern.refusal->message +
                  "\n";
    EXPECT_EQ(done.output, index.string() + ": refreshed 1 snippet\n" + news.string() +
                               ": refreshed 1 snippet\n2 files changed, 2 snippets\n");
    EXPECT_EQ(ReadFile(errors), refused);
    // A snippet that had to stay classic counts as something to report, so the exit status depends
    // on whether one was refused.
    EXPECT_EQ(done.exitStatus, refused.empty() ? 0 : 1);
    EXPECT_EQ(ReadFile(index),
              indexPage(Snippet({"CLOCK", "--snippet-id", "101", "--modern", "cmbFormat=#1"}), modern));
    // The shared-script Clock and the status text stay as they were. The last Clock keeps
    // --old-editor while taking the modern form, and the CR LF line breaks and font element around
    // it remain.
    EXPECT_EQ(ReadFile(news),
              newsPage(shared, status, Snippet({"CLOCK", "--snippet-id", "104", "--old-editor", "--modern"})));
    const caprello::ProcessResult after = Shell(tool + " --read " + Quote(index.string()) + " " + Quote(news.string()));
    EXPECT_EQ(after.output,
              "CLOCK --snippet-id 101 --modern 'cmbFormat=#1'\n"
              "CLOCK --snippet-id 102 --modern 'cmbFormat=#0'\n"
              "CLOCK --snippet-id 103 --shared-script 'cmbFormat=#0'\n"
              "STATUSTEXT txtText=Hi sldSpeed=50\n"
              "CLOCK --snippet-id 104 --old-editor --modern 'cmbFormat=#0'\n");

    // Done: nothing more to move, in either modern form.
    for (const char* form : {"--modern", "--shared-script"}) {
        const caprello::ProcessResult again =
            Shell(tool + " --refresh --check " + form + " " + sitePath + " 2>/dev/null");
        EXPECT_EQ(again.output, "0 files would change, 0 snippets\n") << form;
    }
}
