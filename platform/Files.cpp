/*
 * Reads, writes and checks files through POSIX calls and a stream. ReplaceFile and AppendToFile
 * first open the holding folder and then name the file relative to that descriptor, so all their
 * steps act in the same folder even if the path is changed meanwhile. ReadWholeFile and FileExists
 * use the path as given and follow links.
 */
#include "platform/Files.h"

#include "platform/PosixSupport.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace caprello {
namespace {

using posix::Fd;

// The folder holding path, opened without following a link in its place; name gets the
// file's own name.
int OpenHoldingFolder(const std::string& path, std::string& name)
{
    // "a/b.txt" gives folder "a" and name "b.txt"; "b.txt" gives "."; "/b.txt" needs its own case,
    // as the part before the slash is empty.
    const std::size_t slash = path.rfind('/');
    name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    // A path ending in a slash, "." or ".." names no file and is refused before anything is
    // opened.
    if (name.empty() || name == "." || name == "..")
        return -1;
    // O_NOFOLLOW concerns the folder's last part only; links earlier in the path are still
    // followed.
    return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The last part of a path.
std::string FileName(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

// Writes the bytes to a temporary file in the same folder and renames it over the target, so a
// reader finds either the old content or the new, and a failure leaves the old file as it was. A
// link in the target's place is itself replaced.
bool ReplaceFile(const std::string& path, const std::string& bytes)
{
    std::string name;
    Fd folder(OpenHoldingFolder(path, name));
    if (!folder.isOpen())
        return false;

    // A fresh name beside the file: "." NAME "." PID "." N, made with O_EXCL.
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = "." + name + "." + std::to_string(::getpid()) + "." + std::to_string(attempt);
        fd = ::openat(folder.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Only a name already taken leads to the next number, 0 to 99; another error would meet
        // each name alike.
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;

    bool written = posix::WriteAll(fd, bytes);
    // close comes first in the condition so that it runs even after a failed write; its result
    // counts because some write errors show only there.
    written = ::close(fd) == 0 && written;
    if (written && ::renameat(folder.get(), temporary.c_str(), folder.get(), name.c_str()) == 0)
        return true;
    ::unlinkat(folder.get(), temporary.c_str(), 0);
    return false;
}

// Adds to the file in place, creating it when missing, so unlike ReplaceFile a failure can leave
// part of the bytes behind.
bool AppendToFile(const std::string& path, const std::string& bytes)
{
    std::string name;
    Fd folder(OpenHoldingFolder(path, name));
    if (!folder.isOpen())
        return false;
    // Non-blocking, so that a pipe planted in the file's place cannot hold the program up.
    Fd file(::openat(folder.get(), name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                     0666));
    // Asks about the open descriptor, not the path, so the file checked is the one written to.
    struct stat info {};
    if (!file.isOpen() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    const bool written = posix::WriteAll(file.get(), bytes);
    return file.close() == 0 && written;
}

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return std::nullopt;
    std::string text;
    try {
        // Buffer iterators copy the bytes unchanged, blanks and zeros included. An empty file
        // gives an empty string, not nullopt.
        text.assign(std::istreambuf_iterator<char>(in), {});
    } catch (const std::ios_base::failure&) { // a folder, or a read error
        return std::nullopt;
    }
    if (in.bad())
        return std::nullopt;
    return text;
}

std::string FileUrl(const std::string& path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    // Unsigned, so that a byte above 0x7F still gives indexes from 0 to 15: 0xC3 gives 12 and 3,
    // "%C3".
    for (const unsigned char c : path) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}

bool CreateEmptyFile(const std::string& path)
{
    // A file already there is replaced by an empty one.
    return ReplaceFile(path, {});
}

bool FileExists(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // With start position 0, rfind tests the first character only: names beginning with a dot
    // count as absent, ReplaceFile's temporary files among them.
    return FileName(path).rfind('.', 0) != 0;
}

} // namespace caprello
