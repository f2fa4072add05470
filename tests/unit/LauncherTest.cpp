/*
 * Checks how a small launcher works out where it lies and starts the main program one folder
 * above. Its folder comes from the path it was called by, or from the search path if that has no
 * slash. Its own file name, without extension, is the single argument handed over. A fake shell
 * records the runs, so no program is started.
 */
#include <gtest/gtest.h>

#include "launcher/Launcher.h"
#include "tests/support/Fakes.h"
#include "tests/support/TestSupport.h"

using namespace caprello;
using namespace caprello::test;

// Cuts everything behind the last slash. A path that ends in one is already done, and one without
// any becomes empty.
TEST(StripToParentFolder, KeepsTheLastSlash)
{
    const std::pair<std::string, std::string> cases[] = {
        {"/opt/Caprello/menu", "/opt/Caprello/"},
        {"/opt/Caprello/", "/opt/Caprello/"},
        {"/", "/"},
        {"no-slash", ""},
        {"", ""},
    };
    for (const auto& [path, expected] : cases) {
        std::string text = path;
        EXPECT_EQ(StripToParentFolder(text), expected) << path;
        EXPECT_EQ(text, expected) << "the caller's path is shortened too";
    }
}

TEST(OwnName, LastComponentWithoutExtension)
{
    EXPECT_EQ(OwnName("/opt/c/menu/LastModified"), "LastModified");
    EXPECT_EQ(OwnName("about"), "about");
    EXPECT_EQ(OwnName("./menu/TextScroll.sh"), "TextScroll");
    EXPECT_EQ(OwnName("/x/my dir/Help"), "Help");
}

// A name with a slash is never searched for, so the search path is empty here. The dots and
// doubled slashes are resolved on the text alone, as these folders need not exist: ../menu/Help in
// /opt/c/help gives /opt/c/menu.
TEST(OwnFolder, FromThePathWorkedOutOnTheText)
{
    struct Case {
        const char* argv0;
        const char* workingFolder;
        const char* folder;
    };
    const Case cases[] = {
        {"/opt/c/menu/Help", "/home", "/opt/c/menu"},
        {"menu/Help", "/home/me", "/home/me/menu"},
        {"/Help", "/home", "/"},
        {"./Help", "/opt/c/menu", "/opt/c/menu"}, // cd menu && ./Help
        {"menu/./Help", "/opt/c", "/opt/c/menu"},
        {"./menu//./Help", "/opt/c/", "/opt/c/menu"},
        {"../menu/Help", "/opt/c/help", "/opt/c/menu"},
        {"/opt/c/menu/../menu/./Help", "/", "/opt/c/menu"},
        {"./Help", "/", "/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OwnFolder(c.argv0, "", c.workingFolder), c.folder) << c.argv0 << " in " << c.workingFolder;
}

// A bare name is looked up entry by entry, and relative entries count from the working folder. The
// first folder holds only a directory named About, so a search that accepted any match would stop
// there.
TEST(OwnFolder, FromTheSearchPathAsTheShellSearchedIt)
{
    TempFolder first, second;
    WriteScript(second / "menu/About", "exit 0\n");
    const std::string top = second.path().string();
    std::filesystem::create_directory(first / "About"); // a folder of that name is passed over

    struct Case {
        std::string searchPath;
        std::string workingFolder;
    };
    const Case cases[] = {
        {first.path().string() + ":" + top + "/menu", "/"},
        {".", top + "/menu"},
        {"", top + "/menu"}, // an empty entry is the working folder too
        {first.path().string() + "::/usr/bin", top + "/menu"},
        {"menu", top},
        {"./menu/../menu", top},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OwnFolder("About", c.searchPath, c.workingFolder), top + "/menu")
            << "PATH=" << c.searchPath << " in " << c.workingFolder;
    EXPECT_EQ(OwnFolder("Missing", first.path().string() + ":.", top), std::nullopt);
    // The directory is the only match, so the result is none rather than its parent.
    EXPECT_EQ(OwnFolder("About", first.path().string(), "/"), std::nullopt);
}

TEST(LaunchMain, StartsTheMainProgramAboveWithTheOwnNameOnly)
{
    FakeShell shell;
    EXPECT_EQ(LaunchMain("/opt/my tools/Caprello/menu/LastModified", shell), 0);
    // Exactly one run is expected, and the blank in the folder name must not split the program
    // path.
    EXPECT_EQ(shell.runs, (std::vector<std::vector<std::string>>{{"/opt/my tools/Caprello/Caprello", "LastModified"}}));

    // At the root there is no folder above, so the main program is looked for in the root itself.
    FakeShell root;
    LaunchMain("/about", root);
    EXPECT_EQ(root.runs.at(0), (std::vector<std::string>{"/Caprello", "about"}));
}

// A failed start has to show in both the exit status and the error output, where the message names
// the path that was tried.
TEST(LaunchMain, MainProgramThatCannotStartFailsWithStatusOne)
{
    FakeShell shell;
    shell.runSucceeds = false;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(LaunchMain("/opt/c/menu/Help", shell), 1);
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "CaprelloLauncher: cannot start /opt/c/Caprello\n");
}
