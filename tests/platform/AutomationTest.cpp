/*
 * Checks how automation objects are found, called and ended, and how a web folder becomes a page
 * list. With a search path set, objects are executables in its folders; the tests put shell
 * scripts there that record what they are given, so each call can be compared with what reached
 * the other process. Without a search path the server offers a built-in editor, which writes to a
 * file descriptor, and a built-in explorer, which lists a folder's pages. A call returns an
 * optional reply: nothing means failure, which differs from an empty reply. The environment
 * variables that fill the options are tested as well.
 */
#include "platform/Automation.h"
#include "platform/FolderWeb.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace caprello {
namespace {

using test::TempFolder;
namespace fs = std::filesystem;

// A fake automation object: records its arguments and standard input beside itself,
// prints the reply and exits with the status.
void WriteFakeObject(const fs::path& file, const std::string& reply, int exitStatus = 0)
{
    // The reply becomes printf's format, so escapes such as \r or \0 in it turn into bytes, and it
    // must hold neither a single quote nor a stray percent sign. Standard input is read to its end
    // before the reply is printed.
    test::WriteScript(file,
                      "here=\"$(dirname \"$0\")\"\n"
                      "printf '%s\\n' \"$@\" > \"$here/args\"\n"
                      "cat > \"$here/stdin\"\n"
                      "printf '" +
                          reply +
                          "'\n"
                          "exit " +
                          std::to_string(exitStatus) + "\n");
}

std::unique_ptr<AutomationServer> ServerOver(std::vector<std::string> folders)
{
    PosixAutomationOptions options;
    options.searchPath = std::move(folders);
    return MakePosixAutomationServer(options);
}

TEST(ExecutableObjects, AreFoundInTheFirstFolderHoldingTheProgId)
{
    TempFolder first, second;
    WriteFakeObject(first / "FrontPage.Editor.4.0", "first");
    WriteFakeObject(second / "FrontPage.Editor.4.0", "second");
    WriteFakeObject(second / "FrontPage.Explorer", "second");
    // A folder and a file that cannot be run take these two names in the first folder, so the
    // search has to go on to the second instead of stopping at the first match by name.
    fs::create_directory(first / "Folder.Object");
    WriteFakeObject(second / "Folder.Object", "second");
    test::WriteFile(first / "NotRunnable", "#!/bin/sh\nprintf first\n");
    WriteFakeObject(second / "NotRunnable", "second");
    auto server = ServerOver({first.path().string(), second.path().string()});

    struct Case {
        std::string progId;
        std::optional<std::string> reply; // nothing: no object
    };
    // The last id, joined to the first folder, would lead back to a real executable there; getting
    // no object shows that an id cannot be used to walk along a path.
    const Case cases[] = {
        {"FrontPage.Editor.4.0", "first"},
        {"FrontPage.Explorer", "second"},
        {"Folder.Object", "second"}, // a folder of that name does not count
        {"NotRunnable", "second"},   // nor does a file without execute permission
        {"FrontPage.Editor.3.0", std::nullopt},
        {"", std::nullopt},
        {"../" + first.path().filename().string() + "/FrontPage.Editor.4.0", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progId);
        std::unique_ptr<AutomationObject> object = server->create(c.progId);
        ASSERT_EQ(object != nullptr, c.reply.has_value());
        if (object) {
            // The reply tells which folder the object came from.
            EXPECT_EQ(object->call("m", {}), c.reply);
        }
    }
}

TEST(ExecutableObjects, TakeIntegersOnTheCommandLineAndTheStringOnStandardInput)
{
    TempFolder folder;
    WriteFakeObject(folder / "Obj", "reply\\r\\nline\\0two");
    // The server is a temporary that is gone after this statement, so an object has to work
    // without the server that made it.
    auto object = ServerOver({folder.path().string()})->create("Obj");
    ASSERT_TRUE(object);

    // Has a two-byte character, a CR LF pair, a lone carriage return and a final line feed, all of
    // which must arrive unchanged; the built-in editor, by contrast, rewrites the lone carriage
    // return.
    const std::string html = "<p>caf\xC3\xA9\r\n\tline\rend</p>\n";
    struct Case {
        std::string method;
        std::vector<AutomationArg> args;
        std::string commandLine; // one argument a line
        std::string input;
    };
    // The method name comes first, then the integers in their order. A string is taken out of the
    // sequence: "Mixed" gets -7 and 65536 as neighbouring arguments and "text" as its input.
    // Without a string the input is empty but still ends, or the script's cat would wait for more.
    const Case cases[] = {
        {"vtiInsertHTML", {html}, "vtiInsertHTML\n", html},
        {"vtiGetPageList", {0}, "vtiGetPageList\n0\n", ""},
        {"Mixed", {-7, std::string("text"), 65536}, "Mixed\n-7\n65536\n", "text"},
        {"NoArgs", {}, "NoArgs\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // The length is given because a plain literal would end at the zero byte: 5 for "reply", 2
        // for CR LF, 4 for "line", 1 for the zero and 3 for "two" make 15.
        EXPECT_EQ(object->call(c.method, c.args), std::string("reply\r\nline\0two", 15));
        EXPECT_EQ(test::ReadFile(folder / "args"), c.commandLine);
        EXPECT_EQ(test::ReadFile(folder / "stdin"), c.input);
    }
}

TEST(ExecutableObjects, FailedCallsReplyNothing)
{
    TempFolder folder;
    // Prints before it fails, so the call must drop output it already has once the exit status is
    // not zero.
    WriteFakeObject(folder / "Failing", "partial reply", 1);
    test::WriteFile(folder / "NotExecutable", "#!/bin/sh\nprintf reply\n");
    WriteFakeObject(folder / "Fine", "reply");
    auto server = ServerOver({folder.path().string()});

    auto failing = server->create("Failing");
    ASSERT_TRUE(failing);
    EXPECT_EQ(failing->call("m", {}), std::nullopt);

    EXPECT_FALSE(server->create("NotExecutable"));

    // Standard input carries one string only.
    auto fine = server->create("Fine");
    ASSERT_TRUE(fine);
    // The script would answer "reply" to whatever it is given, so the missing reply comes from the
    // call refusing a second string.
    EXPECT_EQ(fine->call("m", {std::string("a"), std::string("b")}), std::nullopt);
}

// The end of the output cannot mark the end of the call here: the child keeps the pipe open after
// the script has printed its reply and exited. The call has to go by the exit of the script
// itself.
TEST(ExecutableObjects, CallEndsWhenTheServerExitsThoughItLeftAChildHoldingTheReply)
{
    TempFolder folder;
    test::WriteScript(folder / "FrontPage.Editor.4.0", test::kStartsAChild + "printf 1\n");
    auto editor = ServerOver({folder.path().string()})->create("FrontPage.Editor.4.0");
    ASSERT_TRUE(editor);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(editor->call("vtiInsertHTML", {std::string("<p>x</p>")}), "1");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // Only clears away the child. Whether it still ran is not checked, since a successful call
    // need not end it.
    test::EndedOrKill(test::PidInFile(folder / "child"), std::chrono::milliseconds(0));
}

TEST(ExecutableObjects, CallsPastTheTimeLimitOrAbandonedFailAndEndTheServer)
{
    struct Case {
        const char* what;
        std::chrono::milliseconds timeLimit;
        bool abandon;
    };
    const Case cases[] = {
        {"time limit", std::chrono::seconds(1), false},
        {"abandoned", std::chrono::seconds(30), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        // The reply is printed at once, but the script then waits for its child and does not exit.
        // Output alone must therefore not count as a reply.
        test::WriteScript(folder / "FrontPage.Editor.4.0", test::kStartsAChild + "printf 1\nwait\n");
        PosixAutomationOptions options;
        options.searchPath = std::vector<std::string>{folder.path().string()};
        options.callTimeLimit = c.timeLimit;
        auto editor = MakePosixAutomationServer(options)->create("FrontPage.Editor.4.0");
        ASSERT_TRUE(editor);

        const auto start = std::chrono::steady_clock::now();
        // In the abandoned case this says no as soon as the script has left its "self" file, so
        // the call is given up while the program is known to be running. In the other case it
        // stays true and only the time limit can end the call.
        KeepWaiting keepWaiting = [&] { return !c.abandon || !fs::exists(folder / "self"); };
        EXPECT_EQ(editor->call("vtiInsertHTML", {std::string("<p>x</p>")}, keepWaiting), std::nullopt);
        EXPECT_LT(std::chrono::steady_clock::now() - start, c.timeLimit + std::chrono::seconds(2));
        // Ending the script alone is not enough: the child it started has to go too.
        for (const char* name : {"self", "child"})
            EXPECT_TRUE(test::EndedOrKill(test::PidInFile(folder / name))) << name << " still ran";
    }
}

// Fractions are allowed, so "0.25" gives 250 ms. Values that are empty, zero, negative, infinite
// or not wholly a number fall back to 20 seconds rather than to no limit or an instant one.
TEST(AutomationOptions, TimeLimitComesFromTheEnvironmentInSeconds)
{
    using std::chrono::milliseconds;
    struct Case {
        std::optional<std::string> variable;
        milliseconds limit;
    };
    // clang-format off
    const Case cases[] = {
        {std::nullopt, milliseconds(20000)},
        {"5", milliseconds(5000)},
        {"0.25", milliseconds(250)},
        {"", milliseconds(20000)},
        {"0", milliseconds(20000)},
        {"-3", milliseconds(20000)},
        {"ten", milliseconds(20000)},
        {"5s", milliseconds(20000)},
        {"inf", milliseconds(20000)},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable.value_or("(unset)"));
        // Kept in a named variable so that the override lasts while the options are read.
        test::EnvironmentOverride timeout("CAPRELLO_AUTOMATION_TIMEOUT", c.variable);
        EXPECT_EQ(AutomationOptionsFromEnvironment().callTimeLimit, c.limit);
    }
}

TEST(AutomationOptions, ComeFromTheEnvironment)
{
    struct Case {
        std::optional<std::string> variable;
        std::optional<std::vector<std::string>> searchPath;
    };
    // ":/one::two:" splits at its colons into an empty part, "/one", an empty part, "two" and an
    // empty part; the empty ones are dropped and the relative "two" stays as written. An empty
    // variable gives no search path at all, not an empty one, which leaves the built-in objects in
    // use.
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {"", std::nullopt}, // set but empty: as if unset
        {"/one", std::vector<std::string>{"/one"}},
        {":/one::two:", std::vector<std::string>{"/one", "two"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable.value_or("(unset)"));
        test::EnvironmentOverride path("CAPRELLO_AUTOMATION_PATH", c.variable);
        const PosixAutomationOptions options = AutomationOptionsFromEnvironment();
        EXPECT_EQ(options.searchPath, c.searchPath);
        EXPECT_EQ(fs::path(options.webFolder), fs::current_path());
    }
}

// Leaves the search path unset, which selects the built-in objects. The descriptor stays the
// test's own to close; -1 stands for one that cannot be written to.
std::unique_ptr<AutomationServer> BuiltInServer(int editorOutputFd, const std::string& webFolder = ".")
{
    PosixAutomationOptions options;
    options.editorOutputFd = editorOutputFd;
    options.webFolder = webFolder;
    return MakePosixAutomationServer(options);
}

TEST(BuiltInEditor, WritesInsertedHtmlWithLineFeedsForLoneCarriageReturns)
{
    TempFolder folder;
    const int fd = open((folder / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    auto editor = BuiltInServer(fd)->create("FrontPage.Editor.4.0");
    ASSERT_TRUE(editor);

    // The carriage return before a line feed stays, while the lone one before "last" becomes a
    // line feed. The next call sends only a carriage return, and its line feed lands after this
    // text, so calls append to the same output.
    EXPECT_EQ(editor->call("vtiInsertHTML", {std::string("<p>caf\xC3\xA9\r\nnext\rlast</p>")}), "1");
    EXPECT_EQ(editor->call("vtiInsertHTML", {std::string("\r")}), "1");
    close(fd);
    EXPECT_EQ(test::ReadFile(folder / "out"), "<p>caf\xC3\xA9\r\nnext\nlast</p>\n");
}

TEST(BuiltInEditor, RepliesZeroWhenTheWriteFails)
{
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    close(pipeFds[0]); // nobody reads: the write meets a broken pipe

    // The pipe without a reader fails with a broken pipe, which must not end the test process by
    // SIGPIPE; -1 is no valid descriptor. Both give "0", a reply, because the call itself was
    // understood.
    for (int fd : {pipeFds[1], -1}) {
        SCOPED_TRACE(fd);
        auto editor = BuiltInServer(fd)->create("FrontPage.Editor.4.0");
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->call("vtiInsertHTML", {std::string("<p>text</p>")}), "0");
    }
    close(pipeFds[1]);
}

TEST(BuiltInEditor, AnswersOnlyInsertHtmlWithOneString)
{
    // With -1 an attempted write would give "0", as above, so getting nothing shows that these
    // calls are turned down before any write.
    auto editor = BuiltInServer(-1)->create("FrontPage.Editor.4.0");
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->call("vtiGetPageList", {0}), std::nullopt);
    EXPECT_EQ(editor->call("vtiInsertHTML", {}), std::nullopt);
    EXPECT_EQ(editor->call("vtiInsertHTML", {1}), std::nullopt);
}

TEST(BuiltInObjects, AreOnlyTheEditorAndTheExplorer)
{
    auto server = BuiltInServer(-1);
    EXPECT_TRUE(server->create("FrontPage.Editor.4.0"));
    EXPECT_TRUE(server->create("FrontPage.Explorer"));
    // The whole id has to match: neither other version numbers nor the id without a version will
    // do.
    for (const char* progId : {"FrontPage.Editor.3.0", "FrontPage.Editor.2.0", "FrontPage.Editor", ""}) {
        SCOPED_TRACE(progId);
        EXPECT_FALSE(server->create(progId));
    }
}

TEST(BuiltInExplorer, ListsThePagesOfTheWebFolder)
{
    TempFolder web;
    test::WriteFile(web / "index.htm", "<title>Home</title>");
    test::WriteFile(web / "sub/page.html", "no title");
    auto explorer = BuiltInServer(-1, web.path().string())->create("FrontPage.Explorer");
    ASSERT_TRUE(explorer);
    // Each page takes two lines, title and URL. A page without a title is given its file name,
    // without the folder: "page.html" for "sub/page.html".
    EXPECT_EQ(explorer->call("vtiGetPageList", {0}), "Home\nindex.htm\npage.html\nsub/page.html\n");
    EXPECT_EQ(explorer->call("vtiInsertHTML", {std::string("x")}), std::nullopt);
}

// The order follows the bytes of the path, not the title or the alphabet: "Zebra.HTML" precedes
// "blank.htm" because Z is 0x5A and b is 0x62, and "sub.htm" precedes "sub/deep/Page.Htm" because
// the dot is 0x2E and the slash 0x2F.
TEST(PageListOfFolder, GivesTitleAndUrlOfEveryPageInByteOrder)
{
    TempFolder web;
    // The tag is matched in any letter case and with attributes; runs of blanks inside become one
    // space and those at the ends go, which leaves "Home page".
    test::WriteFile(web / "index.htm", "<HTML><HEAD><Title lang=\"en\">\r\n  Home\t\tpage\f\r\n</TITLE></HEAD></HTML>");
    // Only the first title counts, and "&amp;" stays as it is written.
    test::WriteFile(web / "Zebra.HTML", "<title>Caf\xC3\xA9 &amp; more</title><title>second</title>");
    test::WriteFile(web / "untitled.html", "<html><body>no title here</body></html>");
    test::WriteFile(web / "blank.htm", "<title> \r\n\t </title>");
    test::WriteFile(web / "titlebar.htm", "<titlebar>not a title</titlebar>");
    test::WriteFile(web / "sub.htm", "<title>Beside the folder</title>");
    test::WriteFile(web / "sub/deep/Page.Htm", "<title>Deep</title>");
    // The title starts after 65536 bytes of blanks, too far in to be looked for, so the file name
    // takes its place.
    test::WriteFile(web / "late.htm", std::string(64 * 1024, ' ') + "<title>Too late</title>");
    test::WriteFile(web / "notes.txt", "<title>Not a page</title>");
    test::WriteFile(web / "htm", "<title>No extension</title>");
    // Leads back to the web folder; a walk that followed it would list pages twice or never end.
    fs::create_directory_symlink("..", web.path() / "sub/loop");

    EXPECT_EQ(PageListOfFolder(web.path().string()),
              "Caf\xC3\xA9 &amp; more\nZebra.HTML\n"
              "blank.htm\nblank.htm\n"
              "Home page\nindex.htm\n"
              "late.htm\nlate.htm\n"
              "Beside the folder\nsub.htm\n"
              "Deep\nsub/deep/Page.Htm\n"
              "titlebar.htm\ntitlebar.htm\n"
              "untitled.html\nuntitled.html\n");
}

// The slash between folders stays, and so do letters beyond ASCII, but invisible characters are
// encoded byte by byte: U+2028 becomes %E2%80%A8. The percent sign is encoded too, so a name
// holding "%20" gives "%2520" and decodes to itself. An encoded colon keeps a folder name from
// reading as a URL scheme, and an encoded line feed keeps an entry at two lines.
TEST(PageListOfFolder, AUrlHoldsEveryCharacterOfANameThatAPathCannotHoldAsItIsEncoded)
{
    // clang-format off
    const std::pair<std::string, std::string> cases[] = { // path below the web, URL
        {"plain-name_1.2~x.htm", "plain-name_1.2~x.htm"},
        {"a(b)!$&+,;=@*.htm", "a(b)!$&+,;=@*.htm"},
        {"caf\xC3\xA9/\xE6\x97\xA5\xE6\x9C\xAC.htm", "caf\xC3\xA9/\xE6\x97\xA5\xE6\x9C\xAC.htm"},
        {"prices\"+(document.title=\"X\")+\".htm", "prices%22+(document.title=%22X%22)+%22.htm"},
        {"it's <b> `x` #1 ?q %20 \\ ^|{}[].htm", "it%27s%20%3Cb%3E%20%60x%60%20%231%20%3Fq%20%2520%20%5C%20%5E%7C%7B%7D%5B%5D.htm"},
        {"javascript:alert(1)/p.htm", "javascript%3Aalert(1)/p.htm"},
        {"d\nFake\njavascript:x(1)/p.htm", "d%0AFake%0Ajavascript%3Ax(1)/p.htm"},
        {"\t\r\x01\x1F\x7F.htm", "%09%0D%01%1F%7F.htm"},
        {"a\xE2\x80\xA8" "b\xE2\x80\xA9" "c.htm", "a%E2%80%A8b%E2%80%A9c.htm"},         // line and paragraph separators
        {"x\xC2\xA0\xC2\x85\xE2\x80\xAE\xEF\xBB\xBF.htm", "x%C2%A0%C2%85%E2%80%AE%EF%BB%BF.htm"}, // blank, control, format
        {"\xEE\x80\x80\xF4\x8F\xBF\xBF.htm", "%EE%80%80%F4%8F%BF%BF.htm"},           // private, non-character
    };
    // clang-format on
    for (const auto& [path, url] : cases) {
        SCOPED_TRACE(path);
        TempFolder web;
        test::WriteFile(web / path, "<title>T</title>");
        std::vector<std::string> leftOut;
        EXPECT_EQ(PageListOfFolder(web.path().string(), &leftOut), "T\n" + url + "\n");
        EXPECT_EQ(leftOut, std::vector<std::string>{});
        EXPECT_EQ(UrlOfRelativePath(path), url);
    }
}

// The file name that stands in for a missing title has each line break turned into a blank;
// otherwise "one\nFake\nfake.htm" would spread over further lines and read as other entries.
TEST(PageListOfFolder, ANameWithLineBreaksMakesOneEntryTitledWithBlanks)
{
    TempFolder web;
    test::WriteFile(web / "one\nFake\nfake.htm", "no title");
    test::WriteFile(web / "two\r\n\n.htm", "<title>Two</title>");
    EXPECT_EQ(PageListOfFolder(web.path().string()),
              "one Fake fake.htm\none%0AFake%0Afake.htm\nTwo\ntwo%0D%0A%0A.htm\n");
}

TEST(PageListOfFolder, APageWhoseNameIsNotUtf8IsLeftOutAndNamed)
{
    TempFolder web;
    test::WriteFile(web / "caf\xE9.htm", "<title>Latin-1</title>");
    test::WriteFile(web / "bad\xC0\xAF/page.htm", "<title>Overlong</title>");
    test::WriteFile(web / "s\xED\xA0\x80.htm", "<title>Surrogate</title>");
    test::WriteFile(web / "cut\xE6\x97.htm", "<title>Cut off</title>");
    test::WriteFile(web / "ok.htm", "<title>Fine</title>");
    std::vector<std::string> leftOut;
    EXPECT_EQ(PageListOfFolder(web.path().string(), &leftOut), "Fine\nok.htm\n");
    const std::string replacement = "\xEF\xBF\xBD";
    // Each byte that is not part of valid UTF-8 is replaced by one U+FFFD: two for the overlong C0
    // AF, three for the surrogate ED A0 80, two for the cut-off E6 97. A bad folder name leaves
    // out the pages below it.
    EXPECT_EQ(leftOut,
              (std::vector<std::string>{"bad" + replacement + replacement + "/page.htm", "caf" + replacement + ".htm",
                                        "cut" + replacement + replacement + ".htm",
                                        "s" + replacement + replacement + replacement + ".htm"}));
    EXPECT_EQ(UrlOfRelativePath("caf\xE9.htm"), std::nullopt);
}

TEST(BuiltInExplorer, TellsWhichPagesItLeftOut)
{
    const std::string replacement = "\xEF\xBF\xBD";
    const std::string many =
        "These pages are left out of the list, since their names are not UTF-8 text and so no URL "
        "can name them:\n";
    std::string twelve = many;
    // Runs from a to j, the ten names a notice shows at most; the twelve files of the last case
    // leave "2 more".
    for (char c = 'a'; c <= 'j'; ++c)
        twelve += "\n" + std::string(1, c) + replacement + ".htm";
    twelve += "\n... and 2 more";
    struct Case {
        std::vector<std::string> names;
        std::string notice;
    };
    const Case cases[] = {
        {{"ok.htm"}, ""},
        {{"ok.htm", "caf\xE9.htm"},
         "This page is left out of the list, since its name is not UTF-8 text and so no URL can name it:\n\ncaf" +
             replacement + ".htm"},
        {{"x\xFF.htm", "y\xFE.htm"}, many + "\nx" + replacement + ".htm\ny" + replacement + ".htm"},
        {{"a\xFF.htm", "b\xFF.htm", "c\xFF.htm", "d\xFF.htm", "e\xFF.htm", "f\xFF.htm", "g\xFF.htm", "h\xFF.htm",
          "i\xFF.htm", "j\xFF.htm", "k\xFF.htm", "l\xFF.htm"},
         twelve},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        TempFolder web;
        for (const std::string& name : c.names)
            test::WriteFile(web / name, "");
        auto explorer = BuiltInServer(-1, web.path().string())->create("FrontPage.Explorer");
        ASSERT_TRUE(explorer);
        // Tests only that there is a reply: where no page has a usable name the list is empty, yet
        // the call succeeds.
        EXPECT_TRUE(explorer->call("vtiGetPageList", {0}));
        EXPECT_EQ(explorer->notice(), c.notice);
        // Even a call that fails clears the notice of the one before.
        EXPECT_EQ(explorer->call("vtiInsertHTML", {std::string("x")}), std::nullopt);
        EXPECT_EQ(explorer->notice(), "") << "a notice is the last call's";
    }
}

TEST(PageListOfFolder, IsEmptyWithoutPages)
{
    TempFolder web;
    EXPECT_EQ(PageListOfFolder(web.path().string()), "");
    test::WriteFile(web / "readme.txt", "text");
    EXPECT_EQ(PageListOfFolder(web.path().string()), "");
    // A folder that does not exist counts as one without pages and raises no error.
    EXPECT_EQ(PageListOfFolder(web / "missing"), "");
}

} // namespace
} // namespace caprello
