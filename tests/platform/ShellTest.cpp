#include "platform/Shell.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace caprello {
namespace {

using test::TempFolder;

TEST(PosixShell, OpensDocumentsWithXdgOpenFromThePath)
{
    TempFolder bin;
    test::WriteScript(bin / "xdg-open",
                      "cd \"$(dirname \"$0\")\"\n"
                      "printf '%s|' \"$@\" > opened.tmp && mv opened.tmp opened\n");
    const char* oldPath = std::getenv("PATH");
    test::EnvironmentOverride path("PATH", bin.path().string() + ":" + (oldPath ? oldPath : ""));

    MakePosixShell()->openDocument("/some folder/page one.htm");
    ASSERT_TRUE(test::WaitForFile(bin / "opened"));
    EXPECT_EQ(test::ReadFile(bin / "opened"), "/some folder/page one.htm|");
}

TEST(PosixShell, RunsProgramsDetached)
{
    TempFolder folder;
    test::WriteScript(folder / "program",
                      "cd \"$(dirname \"$0\")\"\n"
                      "printf '%s|' \"$@\" > ran.tmp && mv ran.tmp ran\n");
    auto shell = MakePosixShell();

    EXPECT_TRUE(shell->run({folder / "program", "a b", "c"}));
    ASSERT_TRUE(test::WaitForFile(folder / "ran"));
    EXPECT_EQ(test::ReadFile(folder / "ran"), "a b|c|");

    EXPECT_FALSE(shell->run({folder / "missing"}));
}

} // namespace
} // namespace caprello
