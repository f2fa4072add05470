// The real programs, with fake automation servers: shell scripts that record their
// arguments and standard input.

#include <gtest/gtest.h>

#include <filesystem>

#include "generators/JumpList.h"
#include "generators/LastModified.h"
#include "tests/e2e/Programs.h"
#include "tests/support/TestSupport.h"

using namespace caprello;
using namespace caprello::test;
namespace fs = std::filesystem;

TEST(MainProgram, InsertsLastModifiedThroughEachEditorVersion)
{
    // The editor's name and the exact bytes its server must receive. Version 2.0 gets a different
    // form of the snippet, wrapped in a font element.
    struct Case {
        std::string progId;
        std::string received;
    };
    const Case cases[] = {
        {"FrontPage.Editor.4.0", GenerateLastModified(false)},
        {"FrontPage.Editor.3.0", GenerateLastModified(false)},
        {"FrontPage.Editor.2.0", "<font>" + GenerateLastModified(true) + "</font>"},
    };
    for (const Case& c : cases) {
        // CleanEnvironment has to come before FakeServers: it unsets CAPRELLO_AUTOMATION_PATH,
        // which FakeServers then points at its folder. The other way round the servers would not
        // be found.
        CleanEnvironment clean;
        FakeServers servers;
        servers.add(c.progId);
        ProcessResult run = RunProgram("Caprello", {"LastModified"});
        EXPECT_EQ(run.exitStatus, 0) << c.progId;
        // The snippet went to the editor, so nothing may appear on standard output, where the
        // built-in editor would print it.
        EXPECT_EQ(run.output, "");
        // The server appends one line per call, so equality also proves that there was a single
        // call with a single argument.
        EXPECT_EQ(servers.calls(), c.progId + " vtiInsertHTML\n");
        EXPECT_EQ(servers.input(), c.received) << c.progId;
    }
}

TEST(MainProgram, TheNewestEditorWins)
{
    CleanEnvironment clean;
    FakeServers servers;
    // The older editor is added first, so the order of creation cannot explain the choice. The
    // exact comparison of the calls also shows that 2.0 was not tried.
    servers.add("FrontPage.Editor.2.0");
    servers.add("FrontPage.Editor.4.0");
    ASSERT_EQ(RunProgram("Caprello", {"lastmodified"}).exitStatus, 0);
    EXPECT_EQ(servers.calls(), "FrontPage.Editor.4.0 vtiInsertHTML\n");
}

TEST(MainProgram, StandardOutputEditorIsTheDefault)
{
    CleanEnvironment clean;
    ProcessResult run = RunProgram("Caprello", {"LastModified"});
    EXPECT_EQ(run.exitStatus, 0);
    std::string expected = GenerateLastModified(false);
    // The generator separates lines with CR, while the built-in editor prints LF.
    std::replace(expected.begin(), expected.end(), '\r', '\n');
    EXPECT_EQ(run.output, expected);
}

TEST(MainProgram, WithoutADisplayAMessageEndsTheRunWithOneLine)
{
    // One way for a run to fail. The args, reply and registryRoot bring the failure about, and
    // message is the text that must be reported.
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string reply; // the editor's answer; empty: no editor at all
        bool registryRoot;
        std::string message;
    };
    const Case cases[] = {
        {"failed insertion", {"LastModified"}, "0", false, "Trouble writing to the FrontPage Editor"},
        {"no editor", {"LastModified"}, "", false, "Cannot create FrontPage OLE automation object"},
        {"refused key", {"LastModified"}, "1", true, "Trouble setting the FrontPage Editor menu registry key"},
        {"unknown word", {"Foo"}, "1", false, "Problems executing with the following command line Foo"},
    };
    for (const Case& c : cases) {
        CleanEnvironment clean;
        FakeServers servers;
        // Without a reply no server is added, but the automation path still names the empty
        // folder. That gives the "Cannot create" message instead of the built-in editor, which
        // serves an unset or empty path.
        if (!c.reply.empty())
            servers.add("FrontPage.Editor.4.0", c.reply);
        TempFolder registry;
        // The optional lets the override last until the end of the loop body while being set only
        // for the row that needs it.
        std::optional<EnvironmentOverride> root;
        if (c.registryRoot)
            root.emplace("CAPRELLO_REGISTRY", registry.path().string());
        ::testing::internal::CaptureStderr();
        ProcessResult run = RunProgram("Caprello", c.args);
        std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(run.exitStatus, 1) << c.what;
        // Counting the line feeds proves that the message is the only thing said. The next check
        // then needs just the part of the line that differs between rows.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("\"" + c.message + "\": no display"), std::string::npos) << said;
    }
}

TEST(MainProgram, WithoutADisplayAWizardSaysSoInOneLine)
{
    CleanEnvironment clean;
    FakeServers servers;
    // A working editor is present, so the missing display is the only reason left for the failure.
    servers.add("FrontPage.Editor.4.0");
    ::testing::internal::CaptureStderr();
    ProcessResult run = RunProgram("Caprello", {"TextScroll"});
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(run.exitStatus, 1);
    // The wizard is named in capitals although the word was passed as TextScroll.
    EXPECT_EQ(said,
              "Caprello: cannot show the TEXTSCROLL dialog: no display (set DISPLAY or WAYLAND_DISPLAY, "
              "or QT_QPA_PLATFORM=offscreen)\n");
}

TEST(MainProgram, EmptyCommandLineEndsSilently)
{
    CleanEnvironment clean;
    FakeServers servers;
    servers.add("FrontPage.Editor.4.0");
    ::testing::internal::CaptureStderr();
    ProcessResult run = RunProgram("Caprello", {});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(run.exitStatus, 0);
    // A fake server writes to "calls" before anything else, so the missing file shows that no
    // server was started.
    EXPECT_FALSE(fs::exists(servers.folder / "calls"));
}

namespace {

// A snippet with every snippet id in it (data-caprello-id="...") as 1: the ids of two runs
// are drawn from the clock.
std::string WithoutIds(std::string snippet)
{
    const std::string attribute = "data-caprello-id=\"";
    // Replaces the text between the attribute's opening quote and the next one, so
    // data-caprello-id="48213" becomes data-caprello-id="1". The replaced part lies behind at, so
    // its change of length does not disturb the search going on from at + 1.
    for (std::size_t at = snippet.find(attribute); at != std::string::npos; at = snippet.find(attribute, at + 1)) {
        const std::size_t start = at + attribute.size();
        snippet.replace(start, snippet.find('"', start) - start, "1");
    }
    return snippet;
}

} // namespace

TEST(MainProgram, TheFormComesFromTheOptionOrTheEnvironmentAsForTheSnippetProgram)
{
    struct Case {
        std::vector<std::string> command; // below the program folder
        // No value leaves CAPRELLO_OUTPUT unset, while an empty string sets it to nothing. Both
        // give the classic form. The rows with an option and a setting show that the option on the
        // command line wins.
        std::optional<std::string> setting;
        std::vector<std::string> snippetArgs; // caprello-snippet's for the same snippet
    };
    // clang-format off
    const Case cases[] = {
        {{"Caprello", "--modern", "LastModified"}, std::nullopt, {"LastModified", "--modern"}},
        {{"Caprello", "LastModified", "--shared-script"}, "modern", {"LastModified", "--shared-script"}},
        {{"Caprello", "--classic", "LastModified"}, "modern", {"LastModified"}},
        {{"Caprello", "LastModified"}, "modern", {"LastModified", "--modern"}},
        {{"Caprello", "LastModified"}, "modern-shared", {"LastModified", "--shared-script"}},
        {{"Caprello", "LastModified"}, "", {"LastModified"}},
        // A launcher copy passes only its word: the environment reaches the main program.
        {{"menu/LastModified"}, "modern", {"LastModified", "--modern"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        CleanEnvironment clean;
        std::optional<EnvironmentOverride> setting;
        if (c.setting)
            setting.emplace("CAPRELLO_OUTPUT", *c.setting);
        // The reference runs under the same CAPRELLO_OUTPUT as the main program. The --classic row
        // therefore matches only if a bare LastModified still gives the classic form here: the
        // reference's form has to come from snippetArgs.
        const ProcessResult expected = RunProgram("caprello-snippet", c.snippetArgs);
        ASSERT_EQ(expected.exitStatus, 0);
        FakeServers servers;
        servers.add("FrontPage.Editor.4.0");
        std::vector<std::string> command = c.command;
        // Works for both kinds of row: "Caprello" and "menu/LastModified" each become a path below
        // the program folder.
        command[0] = kProgramFolder + "/" + command[0];
        ProcessResult run = RunAndCapture(command, "");
        const std::string what = c.command.back() + " " + c.setting.value_or("(unset)");
        EXPECT_EQ(run.exitStatus, 0) << what;
        // The launcher may end before the main program has reached the editor, so an exit status
        // of 0 does not mean the input is there. The server renames the file into place once
        // complete, so it cannot be read half-written.
        ASSERT_TRUE(WaitForFile(servers.folder / "input")) << what;
        // The two runs draw different snippet ids, so both sides are brought to the same id before
        // comparing.
        EXPECT_EQ(WithoutIds(servers.input()), WithoutIds(expected.output)) << what;
    }
}

TEST(MainProgram, ASettingThatNamesNoFormEndsTheRunWithItsMessage)
{
    CleanEnvironment clean;
    EnvironmentOverride setting("CAPRELLO_OUTPUT", "modrn");
    FakeServers servers;
    servers.add("FrontPage.Editor.4.0");
    ::testing::internal::CaptureStderr();
    ProcessResult run = RunProgram("Caprello", {"LastModified"});
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(said,
              "Caprello: cannot show the message \"CAPRELLO_OUTPUT is \"modrn\", which names no form of the "
              "snippets. Set it to classic, modern (the script inline) or modern-shared (the page loads "
              "caprello-effects.js), or leave it unset for the classic form.\": no display (set DISPLAY or "
              "WAYLAND_DISPLAY, or QT_QPA_PLATFORM=offscreen)\n");
    // A misspelt setting stops the run before the editor is called. It does not fall back to the
    // classic form as an empty setting does.
    EXPECT_FALSE(fs::exists(servers.folder / "calls"));
}

TEST(Launcher, MenuCopyStartsTheMainProgramWithItsName)
{
    // A program folder whose path holds blanks, with a copied and a linked launcher.
    TempFolder top;
    const std::string folder = top / "my programs/Caprello Lite";
    fs::create_directories(folder + "/menu");
    fs::copy_file(kProgramFolder + "/Caprello", folder + "/Caprello");
    fs::copy_file(kProgramFolder + "/menu/LastModified", folder + "/menu/LastModified");
    // The link's own name is the command word in lower case and its target is called
    // CaprelloLauncher, so the word has to come from the name used to start it, not from the file
    // behind the link.
    fs::create_symlink(kProgramFolder + "/CaprelloLauncher", folder + "/menu/lastmodified");

    for (const char* copy : {"LastModified", "lastmodified"}) {
        CleanEnvironment clean;
        FakeServers servers;
        servers.add("FrontPage.Editor.4.0");
        // The extra arguments must not reach the main program: the snippet has to be the same as
        // without them.
        ProcessResult run = RunAndCapture({folder + "/menu/" + copy, "ignored", "arguments"}, "");
        EXPECT_EQ(run.exitStatus, 0) << copy;
        ASSERT_TRUE(WaitForFile(servers.folder / "input")) << copy;
        EXPECT_EQ(servers.input(), GenerateLastModified(false)) << copy;
    }
}

// A copy of the program folder below folder names that trip up paths and URLs.
struct OddProgramFolder {
    // Must stay declared before folder, whose initializer uses it; members are initialized in the
    // order of declaration.
    TempFolder top;
    // In a URL # starts the fragment and ? the query, and an unescaped %41 would decode to A,
    // turning "50%41" into "50A". The two hex bytes are é in UTF-8.
    std::string folder = top / "My Tools #2/50%41 done?/Caf\xC3\xA9 Lite";

    OddProgramFolder()
    {
        fs::create_directories(folder + "/menu");
        fs::create_directories(folder + "/other");
        fs::copy_file(kProgramFolder + "/Caprello", folder + "/Caprello");
        fs::copy_file(kProgramFolder + "/menu/LastModified", folder + "/menu/LastModified");
        // The recursive option brings along any folders inside help; without it only the files
        // directly in it would be copied.
        fs::copy(kProgramFolder + "/help", folder + "/help", fs::copy_options::recursive);
    }
};

TEST(Launcher, StartedTheWaysAShellStartsIt)
{
    OddProgramFolder program;
    // Each script runs in the program folder.
    const char* ways[] = {
        "cd menu && ./LastModified",
        "exec menu/./LastModified",
        "exec ./menu//LastModified",
        "cd other && ../menu/LastModified",
        "cd menu && PATH=.:$PATH exec LastModified",
        "cd menu && PATH=:$PATH exec LastModified",
        "PATH=other/../menu:$PATH exec LastModified",
    };
    for (const char* way : ways) {
        CleanEnvironment clean;
        FakeServers servers;
        servers.add("FrontPage.Editor.4.0");
        ::testing::internal::CaptureStderr();
        // The folder is passed as $0 and not pasted into the script, so its blanks, # and ? need
        // no quoting. In the ways that set PATH the launcher is started by its bare name, and an
        // empty PATH entry stands for the current folder.
        ProcessResult run = RunAndCapture({"/bin/sh", "-c", std::string("cd \"$0\" && ") + way, program.folder}, "");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << way;
        EXPECT_EQ(run.exitStatus, 0) << way;
        ASSERT_TRUE(WaitForFile(servers.folder / "input")) << way;
        EXPECT_EQ(servers.input(), GenerateLastModified(false)) << way;
    }
}

TEST(MainProgram, HelpOpensFromAFolderWithAnyName)
{
    OddProgramFolder program;
    CleanEnvironment clean;
    FakeServers servers;
    servers.add("FrontPage.Editor.4.0");
    // CleanEnvironment has removed the display, and this platform lets the program run without
    // one.
    EnvironmentOverride offscreen("QT_QPA_PLATFORM", "offscreen");
    // Turns the file URL it is given back into a path as an opener does (fragment and query
    // dropped, then percent-decoded) and checks that a file is there.
    TempFolder bin;
    // Fragment and query are cut before decoding, because decoding first would bring back the
    // folder's own # and ? and cut the path there. sed turns %23 into \x23 and printf makes that
    // the byte. The full path /usr/bin/printf is used because a shell's built-in printf may not
    // know \x.
    WriteScript(bin / "xdg-open", R"sh(path=${1#file://}
path=${path%%#*}
path=${path%%[?]*}
path=$(printf '%s' "$path" | sed 's/%\([0-9A-Fa-f][0-9A-Fa-f]\)/\\x\1/g')
path=$(/usr/bin/printf '%b' "$path")
if [ -f "$path" ]; then found=exists; else found=missing; fi
printf '%s %s' "$found" "$path" > "$0.part" && mv "$0.part" "$0.opened"
[ "$found" = exists ]
)sh");
    EnvironmentOverride path("PATH", bin.path().string() + ":" + std::getenv("PATH"));

    ProcessResult run = RunAndCapture({program.folder + "/Caprello", "Help"}, "");
    EXPECT_EQ(run.exitStatus, 0);
    ASSERT_TRUE(WaitForFile(bin / "xdg-open.opened"));
    EXPECT_EQ(ReadFile(bin / "xdg-open.opened"), "exists " + program.folder + "/help/index.htm");
}

TEST(Launcher, MissingMainProgramFailsAtOnce)
{
    TempFolder top;
    fs::create_directories(top / "menu");
    // The launcher looks for Caprello one folder above its own. Here that is the top folder, which
    // holds nothing but menu.
    fs::copy_file(kProgramFolder + "/CaprelloLauncher", top / "menu/About");
    ::testing::internal::CaptureStderr();
    ProcessResult run = RunAndCapture({top / "menu/About"}, "");
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(said, "CaprelloLauncher: cannot start " + top.path().string() + "/Caprello\n");
}

TEST(ProgramFolder, HoldsEverythingTheProgramNeeds)
{
    for (const char* name :
         {"Caprello", "CaprelloLauncher", "caprello-snippet", "license.txt", "help/index.htm", "help/ProductInfo.htm",
          "menu/LastModified", "menu/TextScroll", "menu/FloatingWindow", "menu/About", "menu/Help", "menu/ProductInfo"})
        EXPECT_TRUE(fs::is_regular_file(kProgramFolder + "/" + name)) << name;
    EXPECT_TRUE(fs::is_directory(kProgramFolder + "/warnings"));
}

TEST(SnippetProgram, ExitCodesAndBytes)
{
    ProcessResult ok = RunProgram("caprello-snippet", {"lastModified"});
    EXPECT_EQ(ok.exitStatus, 0);
    EXPECT_EQ(ok.output, GenerateLastModified(false)) << "CR separators as generated";

    ::testing::internal::CaptureStderr();
    ProcessResult wrong = RunProgram("caprello-snippet", {"NoSuchWord"});
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(wrong.exitStatus, 2);
    EXPECT_EQ(wrong.output, "");
    // rfind with position 0 tests only the beginning, so further lines may follow the first one.
    EXPECT_EQ(said.rfind("caprello-snippet: unknown command word NoSuchWord\n", 0), 0u) << said;

    ProcessResult help = RunProgram("caprello-snippet", {"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_NE(help.output.find("LASTMODIFIED"), std::string::npos);
}

TEST(SnippetProgram, StandardOutputThatCannotBeWrittenIsReported)
{
    for (const char* arg : {"LastModified", "--help"}) {
        ::testing::internal::CaptureStderr();
        // Writes to /dev/full fail as on a full disk. The shell sets up the redirection and exec
        // then replaces it, so the exit status is that of caprello-snippet itself.
        ProcessResult run = RunAndCapture(
            {"/bin/sh", "-c", "exec \"$0\" \"$1\" > /dev/full", kProgramFolder + "/caprello-snippet", arg}, "");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "caprello-snippet: cannot write to standard output: No space left on device\n")
            << arg;
        EXPECT_EQ(run.exitStatus, 1) << arg;
    }
}

TEST(SnippetProgram, AJumpListTooLongForACommandLineComesFromAFile)
{
    TempFolder folder;
    std::string rows;
    JumpListSettings expected;
    expected.caption = "Go";
    // A row with a five-digit number takes 100 bytes: 10 for the name, 88 for the address, a tab
    // and a line feed. The 22767 such rows alone make 2276700 bytes, above the 2097152 checked
    // below.
    for (int i = 0; i < 32767; ++i) {
        expected.names.push_back("Page " + std::to_string(i));
        expected.urls.push_back("http://example.com/" + std::string(60, 'p') + std::to_string(i) + ".htm");
        rows += expected.names.back() + "\t" + expected.urls.back() + "\n";
    }
    WriteFile(folder / "rows.tsv", rows);
    ASSERT_GT(rows.size(), 2u * 1024 * 1024) << "more than a command line holds";

    ProcessResult run = RunProgram("caprello-snippet", {"JumpList", "--snippet-id", "7", "--rows-from",
                                                        folder / "rows.tsv", "optButton=1", "txtCaption=Go"});
    EXPECT_EQ(run.exitStatus, 0);
    // The same id as --snippet-id above, so the program's output and the generator's can be
    // compared byte for byte.
    FixedSnippetId id("7");
    EXPECT_EQ(run.output, GenerateJumpList(expected, {false, id}));
}

TEST(MainProgram, HelpCommandsOpenTheirPageThroughTheShellAndEnd)
{
    const std::pair<const char*, const char*> cases[] = {{"Help", "index"}, {"productinfo", "ProductInfo"}};
    for (const auto& [word, topic] : cases) {
        CleanEnvironment clean;
        FakeServers servers;
        servers.add("FrontPage.Editor.4.0");
        EnvironmentOverride offscreen("QT_QPA_PLATFORM", "offscreen");
        TempFolder bin;
        // Writing to a second name and renaming it means that the file waited for below appears
        // only when complete.
        WriteScript(bin / "xdg-open", "printf '%s' \"$1\" > \"$0.part\" && mv \"$0.part\" \"$0.opened\"\n");
        EnvironmentOverride path("PATH", bin.path().string() + ":" + std::getenv("PATH"));

        ProcessResult run = RunProgram("Caprello", {word});
        EXPECT_EQ(run.exitStatus, 0) << word;
        ASSERT_TRUE(WaitForFile(bin / "xdg-open.opened")) << word;
        // The address is compared without any escaping, so this holds only for a program folder
        // whose path needs none. Odd names are left to HelpOpensFromAFolderWithAnyName.
        EXPECT_EQ(ReadFile(bin / "xdg-open.opened"), "file://" + kProgramFolder + "/help/" + topic + ".htm");
        EXPECT_TRUE(fs::is_regular_file(kProgramFolder + "/help/" + topic + ".htm"));
    }
}
