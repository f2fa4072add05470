// caprello-snippet --read and --refresh as a user runs them, through the real program.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Process.h"

namespace fs = std::filesystem;

namespace {

// Runs the built caprello-snippet through /bin/sh, as typed commands, and compares its output, its
// exit status and the files it leaves. Shell runs a command line, Quote makes an argument literal
// in it, and tests that need files build them in a TempFolder, which is removed when the test
// ends. Pages for --read are made from snippets the program printed itself, while --refresh mostly
// works on copies of the old-forms.htm fixture. The expected status is 0 on success, 1 when
// something was skipped or would change, and 2 when the program could not do what was asked.
const std::string kTool = std::string(CAPRELLO_PROGRAM_DIR) + "/caprello-snippet";

// Inside single quotes the shell takes each character as it is, so only a single quote needs work:
// it closes the quotes, adds an escaped one and opens them again. It's becomes 'It'\''s', and an
// empty argument stays an argument as ''.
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
    return caprello::RunAndCapture({"/bin/sh", "-c", command}, input);
}

// A file that can't be opened reads as an empty string without an error, which is why
// RefreshRewritesOnlyChangedPagesKeepingTheirMode asserts that its fixture is not empty before
// relying on it.
std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

// A closing line break adds no empty line: "a\nb\n" gives two lines. The count of three lines in
// the --check test relies on this.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp writes the chosen name over the XXXXXX, so it needs a buffer of its own that can
        // be changed.
        std::string name = (fs::temp_directory_path() / "caprello-read-XXXXXX").string();
        path_ = mkdtemp(name.data());
    }
    ~TempFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

} // namespace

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
    // Defines a shell function for each word, so the printed lines run as they stand. "$@" hands
    // on each argument whole, and the NUL after each snippet marks where one output ends, even
    // when the snippet has line breaks; && leaves it out when the program fails.
    for (const char* word : {"WAVYTEXT", "STATUSTEXT", "JUMPLIST", "LASTMODIFIED"})
        script += std::string(word) + "() { " + Quote(kTool) + " " + word + " \"$@\" && printf '\\0'; }\n";
    script += read.output;
    const caprello::ProcessResult again = Shell(script);
    EXPECT_EQ(again.exitStatus, 0) << read.output;
    std::string expected;
    // The NUL is built by count, since the literal "\0" would be read as an empty string.
    for (const std::string& snippet : snippets)
        expected += snippet + std::string(1, '\0');
    EXPECT_EQ(again.output, expected) << read.output;
    EXPECT_EQ(std::count(read.output.begin(), read.output.end(), '\n'), 5) << "four commands, one text on two lines";

    // Standard input when no file is named.
    const caprello::ProcessResult piped = Shell(Quote(kTool) + " --read", page);
    EXPECT_EQ(piped.exitStatus, 0);
    EXPECT_EQ(piped.output, read.output);
}

TEST(SnippetProgram, ReadReportsSnippetsEditedByHandAndExitsOne)
{
    const caprello::ProcessResult clock = Shell(Quote(kTool) + " CLOCK --snippet-id 5");
    std::string edited = clock.output;
    // Turns 1000 into 500, which is enough for the snippet to match no known form.
    edited.replace(edited.find("1000"), 4, "500");
    const std::string page = "one\ntwo\n" + edited + "\n" + clock.output + "\n";
    const caprello::ProcessResult read = Shell(Quote(kTool) + " --read 2>&1", page);
    EXPECT_EQ(read.exitStatus, 1);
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
    // The extension in capitals must count as a page too, like .htm.
    const fs::path upper = site.path() / "INDEX.HTML";
    const fs::path current = site.path() / "current.htm";
    const fs::path notes = site.path() / "notes.txt";
    fs::create_directories(old.parent_path());
    const std::string oldPage = ReadFile(std::string(READER_FIXTURES) + "/old-forms.htm");
    ASSERT_FALSE(oldPage.empty());
    WriteFile(old, oldPage);
    WriteFile(upper, "<p>x</p>\r\n" + oldPage.substr(oldPage.find("<p>Today")));
    const std::string today = Shell(Quote(kTool) + " CURRENTTIME").output + "\n";
    WriteFile(current, today);
    WriteFile(notes, oldPage); // not a page: never read
    ASSERT_EQ(chmod(old.c_str(), 0640), 0);
    // Kept for its inode number: a page replaced through a temporary file gets a new one, so an
    // equal number later shows that it was left alone.
    struct stat currentBefore {};
    ASSERT_EQ(stat(current.c_str(), &currentBefore), 0);

    // --check tells and changes nothing.
    const std::string refresh = Quote(kTool) + " --refresh ";
    const caprello::ProcessResult check = Shell(refresh + "--check " + Quote(site.path().string()) + " 2>/dev/null");
    EXPECT_EQ(check.exitStatus, 1);
    const std::vector<std::string> checkLines = Lines(check.output);
    ASSERT_EQ(checkLines.size(), 3u) << check.output;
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
    EXPECT_EQ(refreshed.find("<= 99"), std::string::npos);
    EXPECT_EQ(refreshed.substr(0, oldPage.find("<p>Today")), oldPage.substr(0, oldPage.find("<p>Today")));
    struct stat info {};
    ASSERT_EQ(stat(old.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFile(notes), oldPage);
    struct stat currentAfter {};
    ASSERT_EQ(stat(current.c_str(), &currentAfter), 0);
    EXPECT_EQ(currentAfter.st_ino, currentBefore.st_ino) << "a page already up to date is not written";
    EXPECT_EQ(ReadFile(current), today);
    // Temporary files of a refresh have names that begin with a dot, so none may be left in the
    // tree.
    for (const auto& entry : fs::recursive_directory_iterator(site.path()))
        EXPECT_EQ(entry.path().filename().string().rfind(".", 0), std::string::npos) << "left behind: " << entry.path();

    // Nothing more to do: the check passes apart from the edited Clock.
    const caprello::ProcessResult after = Shell(refresh + "--check " + Quote(old.string()) + " 2>/dev/null");
    // The hand-edited Clock is not counted here: its report goes to standard error, which is
    // dropped.
    EXPECT_EQ(after.output, "0 files would change, 0 snippets\n");
}

TEST(SnippetProgram, RefreshWithoutAPathIsWrongUse)
{
    const caprello::ProcessResult none = Shell(Quote(kTool) + " --refresh --check 2>&1");
    EXPECT_EQ(none.exitStatus, 2);
    // Compares only the first line, so text that follows it may change; at() throws when there is
    // no output instead of reading past the end.
    EXPECT_EQ(Lines(none.output).at(0), "caprello-snippet: --refresh needs a file or folder");
    const caprello::ProcessResult missing = Shell(Quote(kTool) + " --refresh /nonexistent/site 2>&1");
    EXPECT_EQ(missing.exitStatus, 2);
    EXPECT_EQ(Lines(missing.output).at(0), "caprello-snippet: /nonexistent/site: No such file or directory");
}

TEST(SnippetProgram, RefreshNeverSplitsHardLinksNorWritesThroughSymbolicLinks)
{
    TempFolder site;
    const std::string old = ReadFile(std::string(READER_FIXTURES) + "/old-forms.htm");
    const fs::path linked = site.path() / "linked.htm", other = site.path() / "other-name.htm";
    const fs::path target = site.path() / "target.htm", link = site.path() / "pages" / "link.htm";
    fs::create_directories(link.parent_path());
    WriteFile(linked, old);
    // Both names share one file. Putting a new file in place of one name would leave the other
    // with the old text.
    fs::create_hard_link(linked, other);
    WriteFile(target, old);
    fs::create_symlink("../target.htm", link);

    const std::string refresh = Quote(kTool) + " --refresh ";
    // The whole folder must come last: that run refreshes target.htm under its own name, while the
    // two before it must find it unchanged.
    for (const fs::path& named : {linked, link, site.path()}) {
        const caprello::ProcessResult done = Shell(refresh + Quote(named.string()) + " 2>&1");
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
        if (named == site.path()) {
            EXPECT_NE(done.output.find(link.string() + ": a symbolic link, not followed"), std::string::npos)
                << done.output;
            EXPECT_NE(ReadFile(target), old) << "the file itself is refreshed";
        } else {
            EXPECT_EQ(ReadFile(target), old);
        }
    }
}

TEST(SnippetProgram, RefreshRemovesOnlyItsOwnStaleTemporaryFiles)
{
    TempFolder site;
    const std::string old = ReadFile(std::string(READER_FIXTURES) + "/old-forms.htm");
    WriteFile(site.path() / "a.htm", old);
    // Left by a refresh killed midway, one still held by a running refresh, and files of others.
    const fs::path stale = site.path() / ".a.htm.caprello-refresh-Ab12Cd";
    const fs::path held = site.path() / ".a.htm.caprello-refresh-Ef34Gh";
    // One lacks the refresh marker, the other has it but ends in one character instead of six, so
    // both must stay.
    const std::vector<fs::path> others = {site.path() / ".a.htm.XyZ123", site.path() / ".b.htm.caprello-refresh-x"};
    for (const fs::path& file : others)
        WriteFile(file, "theirs");
    WriteFile(stale, "half");
    WriteFile(held, "half");
    const int holder = open(held.c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    // The lock belongs to this open descriptor, which must stay open until the program has ended:
    // closing it earlier would make the file look stale.
    ASSERT_EQ(flock(holder, LOCK_EX), 0);

    const caprello::ProcessResult done = Shell(Quote(kTool) + " --refresh " + Quote(site.path().string()) + " 2>&1");
    close(holder);
    EXPECT_NE(done.output.find("removed " + stale.string() + ", left by a refresh that was stopped"), std::string::npos)
        << done.output;
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(held));
    for (const fs::path& file : others)
        EXPECT_EQ(ReadFile(file), "theirs") << file;
    EXPECT_NE(ReadFile(site.path() / "a.htm"), old);
}

TEST(SnippetProgram, WhatCannotBeReadIsNamedWithTheSystemsReason)
{
    TempFolder folder;
    const fs::path fifo = folder.path() / "fifo.htm", loop = folder.path() / "loop.htm";
    // Opening a FIFO for reading normally waits for a writer, so a program that opened it the
    // plain way would hang instead of giving a reason.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A link to itself, so following it fails with ELOOP.
    fs::create_symlink("loop.htm", loop);
    WriteFile(folder.path() / "page.htm", Shell(Quote(kTool) + " CLOCK --snippet-id 5").output);
    struct Case {
        std::string args, output;
    };
    const std::string tool = "caprello-snippet: ";
    // /dev/full can be opened but fails each write with ENOSPC, which gives the last case.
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
        // 2>&1 stands before the arguments so that standard error goes to the pipe while a later
        // >/dev/full takes standard output alone. grep drops the total that a refresh prints. The
        // pipeline's status is grep's, so the program's own status is checked in a separate loop.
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
    // No argument can carry a NUL, so a placeholder is swapped once the snippet is made; each
    // underscore in the snippet is changed.
    std::replace(snippet.begin(), snippet.end(), '_', '\0');
    const caprello::ProcessResult read = Shell(Quote(kTool) + " --read 2>&1", "<p>\n" + snippet + "\n");
    EXPECT_EQ(read.exitStatus, 1);
    EXPECT_EQ(read.output,
              "standard input:2: skipped a STATUSTEXT snippet whose text holds a NUL character, which "
              "no command line can carry\n");
}

TEST(SnippetProgram, AListTooLongForACommandLineReadsIntoAHereDocument)
{
    TempFolder folder;
    std::string rows;
    // Each row takes 102 to 110 bytes, so the file comes to more than 3 MB. A tab parts the name
    // from the address.
    for (int k = 0; k < 32767; ++k)
        rows += "Page number " + std::to_string(k) +
                " with a rather long name for its row\thttps://www.example.org/"
                "some/long/path/to/page" +
                std::to_string(k) + ".htm\n";
    WriteFile(folder.path() / "rows.tsv", rows);
    const caprello::ProcessResult made =
        Shell(Quote(kTool) + " JUMPLIST --snippet-id 42 --rows-from " + Quote((folder.path() / "rows.tsv").string()) +
              " optButton=1 txtCaption=Go");
    ASSERT_EQ(made.exitStatus, 0);
    ASSERT_GT(made.output.size(), std::size_t(sysconf(_SC_ARG_MAX))) << "more than a command line holds";
    WriteFile(folder.path() / "page.htm", "<p>\n" + made.output + "\n</p>\n");

    const caprello::ProcessResult read =
        Shell(Quote(kTool) + " --read " + Quote((folder.path() / "page.htm").string()));
    ASSERT_EQ(read.exitStatus, 0);
    // The quoted end word keeps the shell from expanding $ and ` in the rows, and /dev/stdin makes
    // --rows-from read them from the here-document.
    EXPECT_EQ(read.output.rfind(
                  "JUMPLIST --snippet-id 42 --rows-from /dev/stdin optButton=1 txtCaption=Go <<'CAPRELLO_ROWS'\n", 0),
              0u)
        << read.output.substr(0, 200);
    // The script goes to the shell on its standard input: it is too long for a command line too.
    const caprello::ProcessResult again =
        Shell("/bin/sh", "JUMPLIST() { " + Quote(kTool) + " JUMPLIST \"$@\"; }\n" + read.output);
    EXPECT_EQ(again.exitStatus, 0);
    // Compared as a plain truth value, so a failure does not print two texts of megabytes each.
    EXPECT_TRUE(again.output == made.output) << "the list made again differs";
}
