// The built-in explorer's walk through the web folder: folders it may not read and links.

#include "platform/Automation.h"
#include "platform/FolderWeb.h"

#include "platform/PosixSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace caprello {
namespace {

using test::TempFolder;
using test::WriteFile;
namespace fs = std::filesystem;

// The page list as a user to whom folders without read permission are closed: as root, from a
// child that has become the user nobody first.
std::string PageListAsOrdinaryUser(const std::string& folder)
{
    if (::geteuid() != 0)
        return PageListOfFolder(folder);
    const test::ChildResult child = test::RunInChild([&] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            return 2;
        return posix::WriteAll(STDOUT_FILENO, PageListOfFolder(folder)) ? 0 : 3;
    });
    EXPECT_EQ(child.exitStatus, 0) << "the child could not become nobody";
    return child.output;
}

TEST(PageListOfFolder, PassesOverFoldersItMayNotReadAndGoesOn)
{
    TempFolder web;
    fs::permissions(web.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec |
                                    fs::perms::group_read | fs::perms::others_read);
    // Closed folders first, in the middle and last in any order of the walk.
    for (const char* closed : {"a closed", "m closed", "z closed"}) {
        WriteFile(web / (std::string(closed) + "/secret.htm"), "<title>Secret</title>");
        fs::permissions(web / closed, fs::perms::none);
    }
    WriteFile(web / "index.htm", "<title>Home</title>");
    WriteFile(web / "b/page.htm", "<title>B</title>");
    WriteFile(web / "n/deep/page.htm", "<title>N</title>");
    WriteFile(web / "zz/page.htm", "<title>Z</title>");

    EXPECT_EQ(PageListAsOrdinaryUser(web.path().string()),
              "B\nb/page.htm\nHome\nindex.htm\nN\nn/deep/page.htm\nZ\nzz/page.htm\n");
    for (const char* closed : {"a closed", "m closed", "z closed"})
        fs::permissions(web / closed, fs::perms::owner_all); // so that the folder can be removed
}

TEST(PageListOfFolder, FollowsLinksOnlyToPagesInsideTheWeb)
{
    TempFolder web, outside;
    WriteFile(outside / "secret.htm", "<title>Secret</title>");
    WriteFile(web / "real/page.htm", "<title>Page</title>");
    fs::create_symlink(web / "real/page.htm", web / "inside.htm");
    fs::create_symlink("real/page.htm", web / "relative.htm");
    fs::create_symlink(outside / "secret.htm", web / "away.htm");
    fs::create_symlink("hop", web / "chain.htm");
    fs::create_symlink(outside / "secret.htm", web / "hop");
    fs::create_symlink(web / "nowhere.htm", web / "dangling.htm");
    fs::create_directory_symlink(outside.path(), web / "outdir");
    fs::create_directory_symlink("..", web / "real/loop");
    fs::create_directory_symlink(web / "real", web / "again");

    EXPECT_EQ(PageListOfFolder(web.path().string()), "Page\ninside.htm\nPage\nreal/page.htm\nPage\nrelative.htm\n");
    EXPECT_EQ(PageListOfFolder(web / "again"), "Page\npage.htm\n") << "a web folder reached through a link";
}

} // namespace
} // namespace caprello
