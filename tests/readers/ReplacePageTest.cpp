// Writing a refreshed page: nothing an author saved meanwhile is lost, and the page keeps
// its owner, group and permissions.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "readers/Refresh.h"

using namespace caprello;
namespace fs = std::filesystem;

namespace {

class Folder {
public:
    Folder()
    {
        std::string name = (fs::temp_directory_path() / "caprello-replace-XXXXXX").string();
        path_ = mkdtemp(name.data());
    }
    ~Folder() { fs::remove_all(path_); }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

std::string Read(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const fs::path& file, const std::string& text, std::ios::openmode mode = std::ios::trunc)
{
    std::ofstream(file, std::ios::binary | std::ios::out | mode) << text;
}

} // namespace

TEST(ReplacePage, LeavesAPageThatChangedAfterItWasRead)
{
    Folder folder;
    const fs::path page = folder / "page.htm";
    Write(page, "<p>old</p>\n");
    PageFile read;
    ASSERT_EQ(ReadPageFile(page, read, false), "");

    // The author saves a line while the refresh works on the text it read.
    Write(page, "<p>added</p>\n", std::ios::app);
    const PageWrite written = ReplacePage(page, "<p>refreshed</p>\n", read.file);
    EXPECT_EQ(written.result, PageWrite::Result::LeftAlone);
    EXPECT_EQ(written.reason, "it changed after it was read");
    EXPECT_EQ(Read(page), "<p>old</p>\n<p>added</p>\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(page.parent_path()), fs::directory_iterator()), 1)
        << "no temporary file stays";

    // Read again, it is written.
    ASSERT_EQ(ReadPageFile(page, read, false), "");
    EXPECT_EQ(ReplacePage(page, "<p>refreshed</p>\n", read.file).result, PageWrite::Result::Written);
    EXPECT_EQ(Read(page), "<p>refreshed</p>\n");
}

TEST(ReplacePage, KeepsModeOwnerAndGroup)
{
    Folder folder;
    const fs::path page = folder / "page.htm";
    Write(page, "<p>old</p>\n");
    ASSERT_EQ(chmod(page.c_str(), 0640), 0);
    // Another user's page, where this user may give files away (as root); else its own.
    const uid_t owner = geteuid() == 0 ? 4321 : geteuid();
    const gid_t group = geteuid() == 0 ? 8765 : getegid();
    ASSERT_EQ(chown(page.c_str(), owner, group), 0);
    PageFile read;
    ASSERT_EQ(ReadPageFile(page, read, false), "");
    EXPECT_EQ(ReplacePage(page, "<p>new</p>\n", read.file).result, PageWrite::Result::Written);
    struct stat after {};
    ASSERT_EQ(stat(page.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, owner);
    EXPECT_EQ(after.st_gid, group);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(Read(page), "<p>new</p>\n");
}
