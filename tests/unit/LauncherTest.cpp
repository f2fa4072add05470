#include <gtest/gtest.h>

#include "launcher/Launcher.h"
#include "tests/support/Fakes.h"
#include "tests/support/TestSupport.h"

using namespace caprello;
using namespace caprello::test;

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

TEST(OwnFolder, FromThePathOrTheSearchPath)
{
    EXPECT_EQ(OwnFolder("/opt/c/menu/Help", "", "/home"), "/opt/c/menu");
    EXPECT_EQ(OwnFolder("menu/Help", "", "/home/me"), "/home/me/menu");
    EXPECT_EQ(OwnFolder("/Help", "", "/home"), "/");

    TempFolder first, second;
    WriteScript(second / "About", "exit 0\n");
    EXPECT_EQ(OwnFolder("About", first.path().string() + ":" + second.path().string(), "/"),
              second.path().string());
    EXPECT_EQ(OwnFolder("Missing", first.path().string(), "/"), std::nullopt);
}

TEST(LaunchMain, StartsTheMainProgramAboveWithTheOwnNameOnly)
{
    FakeShell shell;
    EXPECT_EQ(LaunchMain("/opt/my tools/Caprello/menu/LastModified", shell), 0);
    EXPECT_EQ(shell.runs, (std::vector<std::vector<std::string>>{
                              {"/opt/my tools/Caprello/Caprello", "LastModified"}}));

    FakeShell root;
    LaunchMain("/about", root);
    EXPECT_EQ(root.runs.at(0), (std::vector<std::string>{"/Caprello", "about"}));
}

TEST(LaunchMain, MainProgramThatCannotStartFailsWithStatusOne)
{
    FakeShell shell;
    shell.runSucceeds = false;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(LaunchMain("/opt/c/menu/Help", shell), 1);
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "CaprelloLauncher: cannot start /opt/c/Caprello\n");
}
