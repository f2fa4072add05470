/*
 * Runs the command-line tool in process, with string streams in place of standard output and
 * standard error, and checks the exit status and both texts. Expected output is mostly built by
 * calling the generators directly with the settings the arguments should turn into, so these tests
 * cover the path from arguments to settings and not the generated script itself. A refused run
 * must leave standard output empty, so a caller can't mistake a message for a snippet. Later tests
 * cover entries and settings read from files, --help and --version, and an output stream that
 * fails.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/SnippetTool.h"
#include "generators/AdvancedColorFade.h"
#include "generators/BrowserRedirect.h"
#include "generators/Clock.h"
#include "generators/ColorFade.h"
#include "generators/CurrentDate.h"
#include "generators/CurrentTime.h"
#include "generators/DocumentInfo.h"
#include "generators/JavaScriptRedirect.h"
#include "generators/JumpList.h"
#include "generators/LastModified.h"
#include "generators/NavigateBackForward.h"
#include "generators/PopUpWindow.h"
#include "generators/StatusText.h"
#include "generators/TextScroll.h"
#include "generators/WavyText.h"
#include "tests/support/TestSupport.h"
#include "wizards/JumpList/JumpListForm.h"

using namespace caprello;

namespace {

struct ToolRun {
    // 0 when the snippet or help was written, 1 when a form's check refused the settings or the
    // output could not be written, 2 for wrong use of the command line.
    int status;
    std::string out, err;
};

// The arguments start with the word; the program's own name is not among them.
ToolRun Tool(std::vector<std::string> args)
{
    std::ostringstream out, err;
    int status = RunSnippetTool(args, out, err);
    return {status, out.str(), err.str()};
}

} // namespace

TEST(SnippetTool, LastModifiedInAnyCase)
{
    for (const char* word : {"LASTMODIFIED", "lastmodified", "LastModified"}) {
        ToolRun run = Tool({word});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, GenerateLastModified(false));
        EXPECT_EQ(run.err, "");
    }
    // The id is accepted although this snippet has no use for one: the expected text is made
    // without it.
    ToolRun old = Tool({"LastModified", "--old-editor", "--snippet-id", "42"});
    EXPECT_EQ(old.status, 0);
    EXPECT_EQ(old.out, GenerateLastModified(true)) << "no font element: that is the editor link's";
}

TEST(SnippetTool, WrongUseExitsTwoWithAMessage)
{
    // In order: no word, an unknown word, an unknown option, a setting for a form without
    // controls, an argument that is neither option nor setting, then an id that is absent, starts
    // with a zero or has eight digits. The last two are a row without its URL and a complete row
    // for a word that has no list.
    const std::vector<std::vector<std::string>> wrong = {
        {},
        {"Foo"},
        {"LASTMODIFIED", "--bogus"},
        {"LASTMODIFIED", "txtText=hello"},
        {"LASTMODIFIED", "plainword"},
        {"LASTMODIFIED", "--snippet-id"},
        {"LASTMODIFIED", "--snippet-id", "0123"},
        {"LASTMODIFIED", "--snippet-id", "12345678"},
        {"LASTMODIFIED", "--row", "Home"},
        {"LASTMODIFIED", "--row", "Home", "index.htm"},
    };
    for (const auto& args : wrong) {
        ToolRun run = Tool(args);
        // An empty list has no last element to name, so the run without arguments gets a label of
        // its own.
        EXPECT_EQ(run.status, 2) << (args.empty() ? "(none)" : args.back());
        EXPECT_EQ(run.out, "");
        // The message must start with the program's name; what follows is left open here.
        EXPECT_EQ(run.err.rfind("caprello-snippet: ", 0), 0u) << run.err;
    }
}

TEST(SnippetTool, HelpListsEveryWordAndItsControls)
{
    ToolRun run = Tool({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Usage: caprello-snippet WORD"), std::string::npos);
    // The word stands on a line of its own with its controls indented below, and a form without
    // controls still gets a line saying so.
    EXPECT_NE(run.out.find("  LASTMODIFIED\n      (no controls)\n"), std::string::npos);
}

// Each word: a success printing what its generator makes of the settings, and a failed check.
TEST(SnippetTool, EachWizardWord)
{
    // The same id as in the --snippet-id arguments below, so the expected and the printed snippets
    // agree.
    FixedSnippetId id("7");
    PopUpWindowSettings popUp;
    popUp.windowName = "CaprelloWindow7";
    popUp.url = "http://example.com/a.htm";
    popUp.toolbar = '1';
    popUp.caption = "Open";
    popUp.width = "300";
    popUp.height = "200";
    popUp.activation = PopUpActivation::Button;
    JumpListSettings jumpList;
    jumpList.names = {"Home", "News"};
    jumpList.urls = {"index.htm", "news.htm"};
    jumpList.caption = "Go";
    // What is left unset must match a form whose other controls were not touched, as the arguments
    // for this word set three of them.
    NavigateBackForwardSettings backForward;
    backForward.backCaption = "Back";
    backForward.forwardImageUrl = "http://example.com/next.gif";
    struct Case {
        std::vector<std::string> args;
        std::string out; // empty: a refused check
        std::string err;
    };
    const Case cases[] = {
        {{"wavytext", "--snippet-id", "7", "txtText=Hi \"you\"", "cmbStyle=#1"},
         GenerateWavyText({"Hi \\\"you\\\"", "1"}, {false, id}),
         ""},
        {{"WAVYTEXT", "cmbStyle=Wavy"}, "", "Please insert text\n"},
        {{"TextScroll", "--snippet-id", "7", "txtText=Hello", "sldSpeed=51", "txtWidth= 7.5 "},
         GenerateTextScroll({"Hello", 49, 8}, {false, id}),
         ""},
        {{"TEXTSCROLL", "txtText=Hello", "txtWidth=12px"}, "", "Please enter a character width from -32768 to 32767\n"},
        {{"statustext", "--old-editor", "txtText=Hi", "sldSpeed=49"}, GenerateStatusText({"Hi", 51}, {true, id}), ""},
        {{"STATUSTEXT", "txtText=   "}, "", "Please enter Status Text\n"},
        {{"ColorFade", "txtText=a\"b", "clrStartColor=#102030", "clrEndColor=#FF0001"},
         GenerateColorFade({"a\\\"b", "16", "32", "48", "255", "0", "1"}, {false, id}),
         ""},
        {{"COLORFADE"}, "", "Please fill in text\n"},
        {{"AdvancedColorFade", "txtText=Hi", "cmbRedMethod=Fade In", "cmbGreenMethod=#7", "optDark=1"},
         GenerateAdvancedColorFade({"Hi", "2", "7", "0", "80"}, {false, id}),
         ""},
        {{"ADVANCEDCOLORFADE", "txtText=Hi", "cmbBlueMethod="}, "", "Please fill in the blue method\n"},
        {{"Clock", "--snippet-id", "7", "cmbFormat=24-Hour"}, GenerateClock({"1"}, {false, id}), ""},
        {{"CLOCK", "cmbFormat="}, "", "Please select a time format\n"},
        {{"CurrentTime", "cmbFormat=#1", "txtSeparator=."}, GenerateCurrentTime({"1", "."}, {false, id}), ""},
        {{"CURRENTTIME", "txtSeparator="}, "", "Please select a time separator\n"},
        {{"CurrentDate", "cmbFormat=#3", "txtSeparator=-"}, GenerateCurrentDate({"3", "-"}, {false, id}), ""},
        {{"CURRENTDATE", "cmbFormat=#1", "txtSeparator="}, "", "Please type in a separator\n"},
        {{"DocumentInfo", "InfoList=Referrer,Document Title", "optPSep=1"},
         GenerateDocumentInfo({3, 0, 0, 1, 1}, {false, id}),
         ""},
        {{"DOCUMENTINFO"}, "", "Please select one or more information items\n"},
        {{"FloatingWindow", "--snippet-id", "7", "txtURL=http://example.com/a.htm", "chkToolbar=1", "optButton=1",
          "txtCaption=Open", "txtWidth=300", "txtHeight=200"},
         GeneratePopUpWindow(popUp, {false, id}),
         ""},
        {{"FLOATINGWINDOW", "txtWidth=300"}, "", "Please specify a URL\n"},
        {{"JumpList", "--snippet-id", "7", "--row", "Home", "index.htm", "--row", "News", "news.htm", "optButton=1",
          "txtCaption=Go"},
         GenerateJumpList(jumpList, {false, id}),
         ""},
        {{"JUMPLIST", "optButton=1", "txtCaption=Go"}, "", "Please add some items to the list\n"},
        {{"BrowserRedirect", "txtURLN4=nn4.htm", "cmbProtocolN4=(none)", "txtURLI5=https://ie5"},
         GenerateBrowserRedirect({"**", "**", "nn4.htm", "**", "**", "https://ie5"}, {false, id}),
         ""},
        {{"JavaScriptRedirect", "txtURL=example.com"},
         GenerateJavaScriptRedirect({"http://example.com"}, {false, id}),
         ""},
        {{"JAVASCRIPTREDIRECT", "txtURL="}, "", "Please enter a URL\n"},
        {{"NavigateBackForward", "optButtonBack=1", "txtCaptionBack=Back", "txtImageURLForward=example.com/next.gif"},
         GenerateNavigateBackForward(backForward, {false, id}),
         ""},
        {{"NAVIGATEBACKFORWARD", "optButtonBack=1"}, "", "Please insert a Back button caption\n"},
    };
    for (const Case& c : cases) {
        ToolRun run = Tool(c.args);
        // An empty expected output marks a refused check, which is status 1 and not the 2 of wrong
        // use.
        EXPECT_EQ(run.status, c.out.empty() ? 1 : 0) << c.args[0];
        EXPECT_EQ(run.out, c.out) << c.args[0];
        // These messages come without the program's name in front, unlike those for wrong use.
        EXPECT_EQ(run.err, c.err) << c.args[0];
    }
}

// A jump list given as a file: one entry a line, name TAB url, mixed with --row in order.
TEST(SnippetTool, RowsFromAFile)
{
    test::TempFolder folder;
    // Covers three line forms: one ended by CR LF, whose CR must not end up in the URL, one with a
    // second tab, and a last line without a break. The split is at the first tab, so the second
    // one stays part of the URL.
    test::WriteFile(folder / "rows.tsv", "Home\tindex.htm\r\nNews & more\tnews.htm?a=1\tb\nLast\tlast.htm");
    // A file without lines adds no entries and is not an error.
    test::WriteFile(folder / "empty.tsv", "");
    FixedSnippetId id("7");
    JumpListSettings expected;
    // "First" leads because its --row stands before the file; the file's entries follow in their
    // own order.
    expected.names = {"First", "Home", "News & more", "Last"};
    expected.urls = {"first.htm", "index.htm", "news.htm?a=1\tb", "last.htm"};
    expected.caption = "Go";

    ToolRun run = Tool({"JumpList", "--snippet-id", "7", "--row", "First", "first.htm", "--rows-from",
                        folder / "rows.tsv", "--rows-from", folder / "empty.tsv", "optButton=1", "txtCaption=Go"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, GenerateJumpList(expected, {false, id}));
}

TEST(SnippetTool, RowsFromAFileUpToTheListsLimit)
{
    test::TempFolder folder;
    std::string rows;
    JumpListSettings expected;
    expected.caption = "Go";
    // Fills the expected settings and the file's text side by side, so the two can't drift apart.
    for (std::size_t i = 0; i < kMaxJumpListEntries; ++i) {
        expected.names.push_back("Page " + std::to_string(i));
        expected.urls.push_back("pages/" + std::to_string(i) + ".htm");
        rows += expected.names.back() + "\t" + expected.urls.back() + "\n";
    }
    test::WriteFile(folder / "full.tsv", rows);
    // One entry past the limit, on an otherwise identical list, so the refusal can come from
    // nothing but the count.
    test::WriteFile(folder / "over.tsv", rows + "One more\tmore.htm\n");
    FixedSnippetId id("7");

    ToolRun full =
        Tool({"JumpList", "--snippet-id", "7", "--rows-from", folder / "full.tsv", "optButton=1", "txtCaption=Go"});
    EXPECT_EQ(full.status, 0) << full.err;
    EXPECT_EQ(full.out, GenerateJumpList(expected, {false, id}));

    ToolRun over = Tool({"JumpList", "--rows-from", folder / "over.tsv", "optButton=1", "txtCaption=Go"});
    // Too many entries is a refused check, not wrong use: the lines themselves are well formed.
    // Nothing is printed, not even a list cut off at the limit.
    EXPECT_EQ(over.status, 1);
    EXPECT_EQ(over.out, "");
    EXPECT_EQ(over.err, "The jump list holds too many entries (at most 32767).\n");
}

TEST(SnippetTool, RowsFilesThatCannotBeUsedAreWrongUse)
{
    test::TempFolder folder;
    // The first line is good, so the expected position ":2" shows that lines are counted from 1
    // and that the reader got past it.
    test::WriteFile(folder / "notab.tsv", "Home\tindex.htm\nNo tab here\n");
    test::WriteFile(folder / "rows.tsv", "Home\tindex.htm\n");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The / binds tighter than the +, so each path is put together before the text is joined to
    // it. A folder given as the file is reported like one that is missing. For Clock the file is
    // readable and well formed, so the refusal is about the word, which is printed in capitals
    // however it was typed.
    const Case cases[] = {
        {{"JumpList", "--rows-from"}, "--rows-from needs a file"},
        {{"JumpList", "--rows-from", folder / "missing.tsv"}, "cannot read " + folder / "missing.tsv"},
        {{"JumpList", "--rows-from", folder.path().string()}, "cannot read " + folder.path().string()},
        {{"JumpList", "--rows-from", folder / "notab.tsv"},
         folder / "notab.tsv" + ":2: a line needs a name and a URL separated by a tab"},
        {{"Clock", "--rows-from", folder / "rows.tsv"}, "CLOCK has no list to add --rows-from entries to"},
    };
    for (const Case& c : cases) {
        ToolRun run = Tool(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_EQ(run.out, "");
        // The line break is part of the match, so the message must be the whole first line; more
        // text may follow it.
        EXPECT_EQ(run.err.rfind("caprello-snippet: " + c.message + "\n", 0), 0u) << run.err;
    }
}

// One setting from a file, in its place among the others; the line break that ends the file is
// not the value's, one before it is.
TEST(SnippetTool, SettingFromAFile)
{
    test::TempFolder folder;
    // Ends in two line breaks: the last one belongs to the file and is dropped, the other stays,
    // which leaves "Two", "lines" and one break as the value.
    test::WriteFile(folder / "text", "txtText=Two\nlines\n\n");
    test::WriteFile(folder / "bare", "txtText=No break");
    test::WriteFile(folder / "none", "just text\n");
    FixedSnippetId id("7");
    // The setting from the file stands after txtText=first and replaces it, just as a later
    // argument would.
    ToolRun run = Tool({"STATUSTEXT", "txtText=first", "--setting-from", folder / "text", "sldSpeed=7"});
    EXPECT_EQ(run.status, 0) << run.err;
    // Compared with a run that gets the same value directly, so the test doesn't depend on how the
    // generator writes a line break.
    EXPECT_EQ(run.out, Tool({"STATUSTEXT", "txtText=Two\nlines\n", "sldSpeed=7"}).out);
    EXPECT_EQ(Tool({"STATUSTEXT", "--setting-from", folder / "bare"}).out,
              Tool({"STATUSTEXT", "txtText=No break"}).out);

    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The last file can be read, but its text has no equals sign and so names no control.
    const Case wrong[] = {
        {{"STATUSTEXT", "--setting-from"}, "--setting-from needs a file"},
        {{"STATUSTEXT", "--setting-from", folder / "missing"}, "cannot read " + folder / "missing"},
        {{"STATUSTEXT", "--setting-from", folder / "none"}, folder / "none" + " holds no CONTROL=VALUE setting"},
    };
    for (const Case& c : wrong) {
        ToolRun refused = Tool(c.args);
        EXPECT_EQ(refused.status, 2) << c.message;
        EXPECT_EQ(refused.err.rfind("caprello-snippet: " + c.message + "\n", 0), 0u) << refused.err;
    }
}

// --help and --version where an option stands; as the value of an option they are values.
TEST(SnippetTool, HelpAndVersionOnlyWhereAnOptionStands)
{
    // The values the form should hold if each --help and --version below is taken as plain text.
    JumpListSettings list;
    list.names = {"--help", "--version"};
    list.urls = {"--version", "v.htm"};
    list.caption = "--help";
    FixedSnippetId id("7");
    // Each --row takes the next two arguments whatever they look like. The first row is therefore
    // "--help" with the URL "--version", and the second is "--version" with "v.htm".
    ToolRun rows = Tool({"JumpList", "--snippet-id", "7", "--row", "--help", "--version", "--row", "--version", "v.htm",
                         "optButton=1", "txtCaption=--help"});
    EXPECT_EQ(rows.status, 0) << rows.err;
    EXPECT_EQ(rows.out, GenerateJumpList(list, {false, id}));

    // In the third list the row is complete after "a.htm", so --help stands where an option is
    // expected again. After --read it is also taken as the option and not as that option's value.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"},
                                                 {"Clock", "--help"},
                                                 {"JumpList", "--row", "a", "a.htm", "--help"},
                                                 {"--read", "--help"}})
        EXPECT_EQ(Tool(args).out.rfind("Usage: caprello-snippet WORD", 0), 0u) << args.back();
    // The text must start with the program's name; the version after it is left open, so a new
    // release doesn't break the test.
    EXPECT_EQ(Tool({"Clock", "--snippet-id", "5", "--version"}).out.rfind("caprello-snippet ", 0), 0u);
}

// An output stream that takes nothing, as standard output on a full disk.
TEST(SnippetTool, OutputThatCannotBeWrittenIsReported)
{
    // Fails both ways a stream hands over characters, singly and in blocks, so the stream goes bad
    // whichever way the tool writes.
    struct Refusing : std::streambuf {
        int overflow(int) override { return traits_type::eof(); }
        std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
    } refusing;
    // One run prints a snippet and the other the help text, so both must notice the failed write.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"LastModified"}, std::vector<std::string>{"--help"}}) {
        std::ostream out(&refusing);
        std::ostringstream err;
        // Status 1 tells a script that the output is not there, although the arguments were right.
        EXPECT_EQ(RunSnippetTool(args, out, err), 1) << args[0];
        EXPECT_EQ(err.str().rfind("caprello-snippet: cannot write to standard output", 0), 0u) << err.str();
    }
}
