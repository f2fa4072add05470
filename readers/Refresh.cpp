#include "readers/Refresh.h"

#include "platform/FolderWeb.h"
#include "platform/PosixSupport.h"
#include "readers/SnippetCommand.h"
#include "wizards/Catalog.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/xattr.h>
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

// The line break a snippet was stored with: the one after its script's first line.
std::string_view StoredLineBreak(std::string_view snippet)
{
    const std::size_t script = snippet.find("<script");
    const std::size_t at = snippet.find_first_of("\r\n", script == std::string_view::npos ? 0 : script);
    if (at == std::string_view::npos)
        return "\r";
    return snippet.compare(at, 2, "\r\n") == 0 ? "\r\n" : snippet.substr(at, 1);
}

} // namespace

std::vector<KeptClassic> RewriteInModernForm(ReadResult& read, OutputForm output, SnippetIdSource& ids)
{
    std::vector<KeptClassic> kept;
    if (output == OutputForm::Classic)
        return kept;
    for (FoundSnippet& snippet : read.found) {
        if (FormOf(snippet.args) != OutputForm::Classic)
            continue;
        // The option among the others before the settings, as a modern snippet reads.
        std::vector<std::string> args = snippet.args;
        std::size_t at = 1;
        while (at < args.size() && (args[at] == "--snippet-id" || args[at] == "--old-editor"))
            at += 1 + OptionValues(args[at]);
        args.insert(args.begin() + static_cast<std::ptrdiff_t>(std::min(at, args.size())),
                    std::string(FormOption(output)));
        // As the reading made the classic snippet: fields of earlier versions taken as written.
        const Outcome outcome = GenerateAsWrittenFromArguments(args, ids);
        if (!outcome.ok()) {
            const CommandForm* form = FindCommandForm(snippet.word);
            kept.push_back({snippet.line, form ? std::string(form->title) : snippet.word, outcome.refusal->message});
            continue;
        }
        const std::string_view lineBreak = StoredLineBreak(snippet.current);
        std::string current;
        for (char c : outcome.snippet)
            if (c == CR)
                current += lineBreak;
            else
                current += c;
        snippet.current = std::move(current);
        snippet.args = std::move(args);
    }
    return kept;
}

namespace {

using posix::Fd;

// A refresh's temporary file: the page's name hidden, this mark, six random characters.
constexpr std::string_view kTemporaryMark = ".caprello-refresh-";

std::string Reason(int code)
{
    return std::strerror(code);
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    // The change time is compared as well, since a program can set the modification time back
    // after an edit but that very act updates the change time.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

bool SameNode(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool Before(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// One entry of a folder: its name and its kind as the folder tells it (DT_UNKNOWN when not).
struct Entry {
    std::string name;
    unsigned char type = DT_UNKNOWN;
};

// The entries of an open folder but . and ..; error receives the reason it could not be read
// (0 when it could).
std::vector<Entry> ListFolder(int folder, int& error)
{
    std::vector<Entry> entries;
    error = 0;
    // A folder stream of its own; it shares the descriptor's position, so start at the top.
    const int own = fcntl(folder, F_DUPFD_CLOEXEC, 0);
    DIR* dir = own < 0 ? nullptr : fdopendir(own);
    if (!dir) {
        error = errno;
        if (own >= 0)
            close(own);
        return entries;
    }
    rewinddir(dir);
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(dir);
        if (!entry) {
            error = errno;
            break;
        }
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            entries.push_back({std::string(name), entry->d_type});
    }
    closedir(dir);
    return entries;
}

// A folder on the way from a folder named to the pages being visited, held open.
struct Stop {
    Fd fd;
    std::string name; // in the folder above; for the named folder, the path as named
    fs::path path;
    struct stat info {};
};

// The first folder of the trail that no longer stands where it was opened: the named one
// looked up by its path again, each below it by its name in the folder above, never
// through a link.
std::optional<fs::path> MovedFolder(const std::vector<Stop>& trail)
{
    struct stat now {};
    for (std::size_t k = 0; k < trail.size(); ++k) {
        const int found = k == 0 ? stat(trail[0].name.c_str(), &now)
                                 : fstatat(trail[k - 1].fd.get(), trail[k].name.c_str(), &now, AT_SYMLINK_NOFOLLOW);
        if (found != 0 || !S_ISDIR(now.st_mode) || !SameNode(now, trail[k].info))
            return trail[k].path;
    }
    return std::nullopt;
}

void WalkFolder(std::vector<Stop>& trail, const WalkNotes& notes, const std::function<void(const PageAt&)>& visit)
{
    const int folder = trail.back().fd.get();
    const fs::path here = trail.back().path;
    int error = 0;
    std::vector<Entry> entries = ListFolder(folder, error);
    if (error)
        notes.error(here.string() + ": cannot read the folder: " + Reason(error));
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    for (const Entry& entry : entries) {
        const fs::path path = here / entry.name;
        mode_t kind = DTTOIF(entry.type);
        struct stat info {};
        if (entry.type == DT_UNKNOWN) {
            if (fstatat(folder, entry.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
                continue; // gone meanwhile
            kind = info.st_mode & S_IFMT;
        }
        const bool page = IsHtmlName(entry.name);
        if (S_ISLNK(kind)) {
            if (page || (fstatat(folder, entry.name.c_str(), &info, 0) == 0 && S_ISDIR(info.st_mode)))
                notes.passed(path.string() + ": a symbolic link, not followed");
        } else if (S_ISDIR(kind)) {
            Stop inner{Fd(openat(folder, entry.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)),
                       entry.name, path};
            if (!inner.fd.isOpen() || fstat(inner.fd.get(), &inner.info) != 0) {
                const int code = errno;
                // Replaced by a link since the folder was listed: passed by as any link.
                if (fstatat(folder, entry.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode))
                    notes.passed(path.string() + ": a symbolic link, not followed");
                else
                    notes.error(path.string() + ": cannot read the folder: " + Reason(code));
                continue;
            }
            trail.push_back(std::move(inner));
            WalkFolder(trail, notes, visit);
            trail.pop_back();
        } else if (page) {
            if (S_ISREG(kind))
                visit({folder, entry.name, path, [&trail] { return MovedFolder(trail); }});
            else
                notes.passed(path.string() + ": not a regular file, left alone");
        }
    }
}

// A new file beside the page, "." NAME kTemporaryMark and six random letters or digits,
// made with O_EXCL in the open folder; name receives its name.
Fd CreateTemporary(int folder, const std::string& page, std::string& name)
{
    static constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = "." + page + std::string(kTemporaryMark);
        for (int k = 0; k < 6; ++k)
            name += letters[pick(random)];
        Fd fd(openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd.isOpen() || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return Fd();
}

// The names of a file's extended attributes; nothing, with errno set, when they cannot be
// listed. A file system without them has none.
std::optional<std::vector<std::string>> AttributeNames(int fd)
{
    std::vector<char> list;
    for (;;) {
        const ssize_t size = flistxattr(fd, nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? std::make_optional(std::vector<std::string>{}) : std::nullopt;
        list.resize(static_cast<std::size_t>(size));
        const ssize_t got = flistxattr(fd, list.data(), list.size());
        if (got >= 0) {
            list.resize(static_cast<std::size_t>(got));
            break;
        }
        if (errno != ERANGE) // grown meanwhile: ask again
            return std::nullopt;
    }
    std::vector<std::string> names;
    for (std::size_t start = 0; start < list.size();) {
        const std::size_t end = std::find(list.begin() + start, list.end(), '\0') - list.begin();
        if (end > start)
            names.emplace_back(list.data() + start, end - start);
        start = end + 1;
    }
    return names;
}

// The value of one extended attribute; nothing when the file has none of that name.
std::optional<std::string> AttributeValue(int fd, const std::string& name)
{
    for (;;) {
        const ssize_t size = fgetxattr(fd, name.c_str(), nullptr, 0);
        if (size < 0)
            return std::nullopt;
        std::string value(static_cast<std::size_t>(size), '\0');
        const ssize_t got = fgetxattr(fd, name.c_str(), value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return value;
        }
        if (errno != ERANGE)
            return std::nullopt;
    }
}

// Gives the new file the page's extended attributes (user.*, the access control list
// system.posix_acl_access and any other the system lets it set), and none the page lacks
// (such as an access control list taken from the folder's default one). Empty, or why not.
std::string CopyAttributes(int page, int copy)
{
    const std::optional<std::vector<std::string>> names = AttributeNames(page);
    if (!names)
        return "its extended attributes cannot be read (" + Reason(errno) + ")";
    for (const std::string& name : *names) {
        const std::optional<std::string> value = AttributeValue(page, name);
        if (!value || AttributeValue(copy, name) == value)
            continue;
        if (fsetxattr(copy, name.c_str(), value->data(), value->size(), 0) != 0)
            return "its extended attribute " + name + " cannot be kept (" + Reason(errno) + ")";
    }
    const std::optional<std::vector<std::string>> made = AttributeNames(copy);
    for (const std::string& name : made.value_or(std::vector<std::string>{})) {
        if (std::find(names->begin(), names->end(), name) != names->end())
            continue;
        // A security label the system gives every new file is the system's to keep.
        if (fremovexattr(copy, name.c_str()) != 0 && name.rfind("security.", 0) != 0)
            return "the new file takes the extended attribute " + name + ", which the page lacks (" + Reason(errno) +
                   ")";
    }
    return {};
}

std::string MovedReason(const fs::path& folder)
{
    return "the folder " + folder.string() + " was moved or replaced during the refresh";
}

} // namespace

std::string TooLargeReason()
{
    return "it is larger than " + std::string(kLargestPageText) + ", the largest page read";
}

void VisitPages(const std::vector<fs::path>& paths, const WalkNotes& notes,
                const std::function<void(const PageAt&)>& visit)
{
    for (const fs::path& path : paths) {
        struct stat info {};
        if (stat(path.c_str(), &info) != 0) {
            notes.error(path.string() + ": " + Reason(errno));
            continue;
        }
        // What is named is followed: a folder named through a link is walked, and a file
        // named is looked for in the folder its path leads to.
        const bool folder = S_ISDIR(info.st_mode);
        const fs::path top = folder ? path : path.parent_path().empty() ? fs::path(".") : path.parent_path();
        std::vector<Stop> trail;
        trail.push_back({Fd(open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), top.string(), top});
        if (!trail[0].fd.isOpen() || fstat(trail[0].fd.get(), &trail[0].info) != 0) {
            notes.error((folder ? path.string() + ": cannot read the folder" : path.string()) + ": " + Reason(errno));
            continue;
        }
        if (folder)
            WalkFolder(trail, notes, visit);
        else
            visit({trail[0].fd.get(), path.filename().string(), path, [&trail] { return MovedFolder(trail); }});
    }
}

PageRead ReadPage(const PageAt& page, PageFile& read, bool followLinks)
{
    using Result = PageRead::Result;
    read.text.clear();
    struct stat link {};
    if (!followLinks && fstatat(page.folder, page.name.c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(link.st_mode))
        return {Result::LeftAlone, "it is a symbolic link (name the file it links to)"};
    // Opening a FIFO for reading would wait for a writer.
    Fd fd(openat(page.folder, page.name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW)));
    if (!fd.isOpen())
        return {Result::Failed, Reason(errno)};
    if (fstat(fd.get(), &read.file) != 0)
        return {Result::Failed, Reason(errno)};
    if (S_ISDIR(read.file.st_mode))
        return {Result::Failed, "it is a folder"};
    if (!S_ISREG(read.file.st_mode))
        return {Result::Failed, "it is not a regular file"};
    if (static_cast<std::uint64_t>(read.file.st_size) > kLargestPage)
        return {Result::LeftAlone, TooLargeReason()};
    // As much as the page held when it was opened: what is appended meanwhile waits for the
    // next run, and a page that shrank ends where it ends.
    read.text.resize(static_cast<std::size_t>(read.file.st_size));
    std::size_t got = 0;
    while (got < read.text.size()) {
        const ssize_t n = ::read(fd.get(), read.text.data() + got, read.text.size() - got);
        if (n > 0)
            got += static_cast<std::size_t>(n);
        else if (n == 0)
            break;
        else if (errno != EINTR) {
            read.text.clear();
            return {Result::Failed, Reason(errno)};
        }
    }
    read.text.resize(got);
    return {};
}

PageRead ReadPageFile(const fs::path& path, PageFile& page, bool followLinks)
{
    return ReadPage({AT_FDCWD, path.string(), path, {}}, page, followLinks);
}

PageWrite ReplacePage(const PageAt& page, std::string_view content, const struct stat& read)
{
    using Result = PageWrite::Result;
    const int folder = page.folder;
    const char* name = page.name.c_str();
    struct stat now {};
    if (fstatat(folder, name, &now, AT_SYMLINK_NOFOLLOW) != 0)
        return {Result::Failed, Reason(errno)};
    if (S_ISLNK(now.st_mode))
        return {Result::LeftAlone, "it is a symbolic link (name the file it links to)"};
    if (!SameFile(now, read))
        return {Result::LeftAlone, "it changed after it was read"};
    if (now.st_nlink > 1)
        return {Result::LeftAlone, "it has " + std::to_string(now.st_nlink) +
                                       " names (hard links), which would no longer show the same text"};
    if (page.movedFolder)
        if (std::optional<fs::path> moved = page.movedFolder())
            return {Result::LeftAlone, MovedReason(*moved)};
    // The page itself, for its extended attributes.
    Fd original(openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!original.isOpen())
        return {Result::Failed, Reason(errno)};
    if (fstat(original.get(), &now) != 0 || !SameFile(now, read))
        return {Result::LeftAlone, "it changed after it was read"};

    std::string temporary;
    Fd fd = CreateTemporary(folder, page.name, temporary);
    if (!fd.isOpen())
        return {Result::Failed, Reason(errno)};
    // Held until the rename: a later run sees the file in use and leaves it.
    flock(fd.get(), LOCK_EX);
    auto giveUp = [&](Result result, std::string reason) {
        unlinkat(folder, temporary.c_str(), 0);
        return PageWrite{result, std::move(reason)};
    };
    if (!posix::WriteAll(fd.get(), content))
        return giveUp(Result::Failed, Reason(errno));
    if (fchown(fd.get(), now.st_uid, now.st_gid) != 0)
        return giveUp(Result::LeftAlone, "its owner and group cannot be kept (" + Reason(errno) + ")");
    if (std::string reason = CopyAttributes(original.get(), fd.get()); !reason.empty())
        return giveUp(Result::LeftAlone, reason);
    // After the access control list, so that its mask is the page's group permissions again.
    if (fchmod(fd.get(), now.st_mode & 07777) != 0 || fsync(fd.get()) != 0)
        return giveUp(Result::Failed, Reason(errno));
    // The last look before the new text takes the page's place.
    struct stat last {};
    if (fstatat(folder, name, &last, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(last, read))
        return giveUp(Result::LeftAlone, "it changed after it was read");
    if (page.movedFolder)
        if (std::optional<fs::path> moved = page.movedFolder())
            return giveUp(Result::LeftAlone, MovedReason(*moved));
    if (renameat(folder, temporary.c_str(), folder, name) != 0)
        return giveUp(Result::Failed, Reason(errno));
    return {};
}

std::vector<std::string> RemoveStaleTemporaries(int folder, const fs::path& folderPath, const char* written)
{
    std::vector<std::string> removed;
    struct stat page {};
    if (fstatat(folder, written, &page, AT_SYMLINK_NOFOLLOW) != 0)
        return removed;
    // A refresh locks its temporary as soon as it has made it: a minute covers that moment.
    struct timespec before = page.st_mtim;
    before.tv_sec -= 60;
    int error = 0;
    for (const Entry& entry : ListFolder(folder, error)) {
        const std::string& name = entry.name;
        const std::size_t mark = name.rfind(kTemporaryMark);
        if (name.front() != '.' || mark == std::string::npos || name.size() != mark + kTemporaryMark.size() + 6)
            continue;
        struct stat info {};
        if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
            !Before(info.st_mtim, before))
            continue;
        Fd fd(openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat opened {};
        if (!fd.isOpen() || fstat(fd.get(), &opened) != 0 || !SameNode(opened, info))
            continue;
        if (flock(fd.get(), LOCK_EX | LOCK_NB) == 0 && unlinkat(folder, name.c_str(), 0) == 0)
            removed.push_back((folderPath / name).string());
    }
    return removed;
}

} // namespace caprello
