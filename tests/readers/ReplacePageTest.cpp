// Writing a refreshed page: nothing an author saved meanwhile is lost, and the page keeps
// its owner, group and permissions.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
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
        fd_ = open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    ~Folder()
    {
        close(fd_);
        fs::remove_all(path_);
    }
    fs::path operator/(const std::string& name) const { return path_ / name; }
    // A page of the folder as a refresh reaches it.
    PageAt At(const std::string& name) const { return {fd_, name, path_ / name, {}}; }

private:
    fs::path path_;
    int fd_ = -1;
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
    ASSERT_EQ(ReadPage(folder.At("page.htm"), read, false).result, PageRead::Result::Read);

    // The author saves a line while the refresh works on the text it read.
    Write(page, "<p>added</p>\n", std::ios::app);
    const PageWrite written = ReplacePage(folder.At("page.htm"), "<p>refreshed</p>\n", read.file);
    EXPECT_EQ(written.result, PageWrite::Result::LeftAlone);
    EXPECT_EQ(written.reason, "it changed after it was read");
    EXPECT_EQ(Read(page), "<p>old</p>\n<p>added</p>\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(page.parent_path()), fs::directory_iterator()), 1)
        << "no temporary file stays";

    // Read again, it is written.
    ASSERT_EQ(ReadPage(folder.At("page.htm"), read, false).result, PageRead::Result::Read);
    EXPECT_EQ(ReplacePage(folder.At("page.htm"), "<p>refreshed</p>\n", read.file).result, PageWrite::Result::Written);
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
    ASSERT_EQ(ReadPage(folder.At("page.htm"), read, false).result, PageRead::Result::Read);
    EXPECT_EQ(ReplacePage(folder.At("page.htm"), "<p>new</p>\n", read.file).result, PageWrite::Result::Written);
    struct stat after {};
    ASSERT_EQ(stat(page.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, owner);
    EXPECT_EQ(after.st_gid, group);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(Read(page), "<p>new</p>\n");
}
