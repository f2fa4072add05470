/*
 * Finds HTML pages, reads them, puts current snippet text in place of outdated text and swaps the
 * result in on disk. ReadPageFile records the file's status along with its text, and ReplacePage
 * compares such a status with the file to notice changes made since the read. ReplacePage writes
 * to a locked temporary file and renames it over the page, so a reader sees either the old text or
 * the new. RemoveStaleTemporaries recognises leftovers of that step by the shared name mark and
 * skips those still locked.
 */
#include "readers/Refresh.h"

#include "platform/FolderWeb.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace caprello {

namespace fs = std::filesystem;

// The found snippets must be in page order and must not overlap, since each copy starts where the
// last replaced one ended. In "abXc" with X at 2 to 3 and current text NEW, "ab" and NEW are
// appended, copied becomes 3 and the tail "c" follows: "abNEWc", count 1.
std::string RefreshedText(std::string_view text, const ReadResult& read, std::size_t& count)
{
    count = 0;
    std::string refreshed;
    std::size_t copied = 0;
    for (const FoundSnippet& snippet : read.found) {
        // A snippet that is already current is not copied here; it goes along with the next
        // stretch of unchanged text.
        if (text.substr(snippet.begin, snippet.end - snippet.begin) == snippet.current)
            continue;
        refreshed.append(text.substr(copied, snippet.begin - copied));
        refreshed += snippet.current;
        copied = snippet.end;
        ++count;
    }
    if (count == 0)
        return std::string(text);
    refreshed.append(text.substr(copied));
    return refreshed;
}

namespace {

// A refresh's temporary file: the page's name hidden, this mark, six random characters.
constexpr std::string_view kTemporaryMark = ".caprello-refresh-";

void Walk(const fs::path& folder, std::vector<fs::path>& found, WalkReport& report)
{
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    std::vector<fs::path> folders;
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const fs::directory_entry& entry = *entries;
        std::error_code kind;
        // The link test has to come first because is_directory follows links. Without it a link to
        // a parent folder would send the walk round in circles.
        if (entry.is_symlink(kind)) {
            if (IsHtmlName(entry.path()) || entry.is_directory(kind))
                report.passed.push_back(entry.path().string() + ": a symbolic link, not followed");
        } else if (entry.is_directory(kind)) {
            folders.push_back(entry.path());
        } else if (IsHtmlName(entry.path())) {
            if (entry.is_regular_file(kind))
                found.push_back(entry.path());
            else
                report.passed.push_back(entry.path().string() + ": not a regular file, left alone");
        }
    }
    if (error)
        report.errors.push_back(folder.string() + ": cannot read the folder: " + error.message());
    // Subfolders are entered only after this folder's iterator is done. Those seen before a read
    // error are still walked.
    for (const fs::path& inner : folders)
        Walk(inner, found, report);
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    // The change time is compared as well, since a program can set the modification time back
    // after an edit but that very act updates the change time.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

bool Before(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

std::string Reason(int code)
{
    return std::strerror(code);
}

} // namespace

std::vector<fs::path> PagesUnder(const std::vector<fs::path>& paths, WalkReport& report)
{
    std::vector<fs::path> pages;
    for (const fs::path& path : paths) {
        struct stat info {};
        // stat follows links, so a folder named through a link is walked, unlike links met inside
        // it. A path that is not a folder is taken whatever its name.
        if (stat(path.c_str(), &info) != 0) {
            report.errors.push_back(path.string() + ": " + Reason(errno));
            continue;
        }
        if (!S_ISDIR(info.st_mode)) {
            pages.push_back(path);
            continue;
        }
        std::vector<fs::path> found;
        Walk(path, found, report);
        // Directory order is unspecified, so each folder's pages are sorted. The order of the
        // given paths is kept, and a page reached through two of them appears twice.
        std::sort(found.begin(), found.end());
        pages.insert(pages.end(), found.begin(), found.end());
    }
    return pages;
}

std::string ReadPageFile(const fs::path& path, PageFile& page, bool followLinks)
{
    page.text.clear();
    struct stat link {};
    // This check gives a clear message; O_NOFOLLOW below still refuses a link put there between
    // the two calls.
    if (!followLinks && lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
        return "it is a symbolic link (name the file it links to)";
    // Opening a FIFO for reading would wait for a writer.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0)
        return Reason(errno);
    std::string reason;
    // The status is taken from the open descriptor, so it describes the very file whose bytes are
    // read, even if the path is given to another file meanwhile.
    if (fstat(fd, &page.file) != 0)
        reason = Reason(errno);
    else if (S_ISDIR(page.file.st_mode))
        reason = "it is a folder";
    else if (!S_ISREG(page.file.st_mode))
        reason = "it is not a regular file";
    else
        page.text.reserve(static_cast<std::size_t>(page.file.st_size));
    char buffer[1 << 16];
    // An interrupted read is tried again. After any other error the text may hold only part of the
    // page, so the caller must look at the reason first; an empty one means success.
    while (reason.empty()) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0)
            page.text.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0)
            break;
        else if (errno != EINTR)
            reason = Reason(errno);
    }
    close(fd);
    return reason;
}

PageWrite ReplacePage(const fs::path& path, std::string_view content, const struct stat& read)
{
    using Result = PageWrite::Result;
    struct stat now {};
    if (lstat(path.c_str(), &now) != 0)
        return {Result::Failed, Reason(errno)};
    if (S_ISLNK(now.st_mode))
        return {Result::LeftAlone, "it is a symbolic link (name the file it links to)"};
    if (!SameFile(now, read))
        return {Result::LeftAlone, "it changed after it was read"};
    // The rename gives this name a new file, so the other names would go on pointing to the old
    // one.
    if (now.st_nlink > 1)
        return {Result::LeftAlone, "it has " + std::to_string(now.st_nlink) +
                                       " names (hard links), which would no longer show the same text"};

    // The temporary file lies in the page's own folder because rename cannot cross file systems.
    // mkstemp writes the real name over the six X characters, and the rename and the cleanup use
    // that name.
    std::string temporary =
        (path.parent_path() / ("." + path.filename().string() + std::string(kTemporaryMark) + "XXXXXX")).string();
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return {Result::Failed, Reason(errno)};
    // Held until the rename: a later run sees the file in use and leaves it.
    flock(fd, LOCK_EX);
    // Every failure after the temporary file exists must leave through here. The file is unlinked
    // before the close, so its lock is held until the name is gone.
    auto giveUp = [&](Result result, std::string reason) {
        unlink(temporary.c_str());
        close(fd);
        return PageWrite{result, std::move(reason)};
    };
    // write may take fewer bytes than asked for, so the loop goes on from the count reached.
    for (std::size_t written = 0; written < content.size();) {
        const ssize_t n = write(fd, content.data() + written, content.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return giveUp(Result::Failed, Reason(errno));
        }
        written += static_cast<std::size_t>(n);
    }
    // The owner is set before the mode because changing the owner can clear the set-user and
    // set-group bits, which fchmod then puts back.
    if (fchown(fd, now.st_uid, now.st_gid) != 0)
        return giveUp(Result::LeftAlone, "its owner and group cannot be kept (" + Reason(errno) + ")");
    // fsync comes before the rename, so the new name does not point to text that has not yet
    // reached the disk.
    if (fchmod(fd, now.st_mode & 07777) != 0 || fsync(fd) != 0)
        return giveUp(Result::Failed, Reason(errno));
    // The last look before the new text takes the page's place.
    struct stat last {};
    if (lstat(path.c_str(), &last) != 0 || !SameFile(last, read))
        return giveUp(Result::LeftAlone, "it changed after it was read");
    if (rename(temporary.c_str(), path.c_str()) != 0)
        return giveUp(Result::Failed, Reason(errno));
    close(fd);
    return {};
}

std::vector<std::string> RemoveStaleTemporaries(const fs::path& folder, const struct timespec& before)
{
    std::vector<std::string> removed;
    std::error_code error;
    for (fs::directory_iterator entries(folder, error); !error && entries != fs::directory_iterator();
         entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        // The mark must be followed by exactly six characters:
        // ".index.html.caprello-refresh-Ab12Cd" has the mark at 11, and 11 + 18 + 6 is its length
        // of 35.
        const std::size_t mark = name.rfind(kTemporaryMark);
        if (name.front() != '.' || mark == std::string::npos || name.size() != mark + kTemporaryMark.size() + 6)
            continue;
        struct stat info {};
        // Only regular files last modified strictly before the given time qualify; a link or a
        // newer file stays.
        if (lstat(entries->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode) || !Before(info.st_mtim, before))
            continue;
        const int fd = open(entries->path().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // The lock is tried without waiting. It fails while ReplacePage in another run still holds
        // the file, and the file is then left there and not reported.
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && unlink(entries->path().c_str()) == 0)
            removed.push_back(entries->path().string());
        close(fd);
    }
    return removed;
}

} // namespace caprello
