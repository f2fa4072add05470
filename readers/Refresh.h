#pragma once
// Writing every readable snippet of a page again with today's generator, in the form it has
// or, for the classic ones, in the modern form.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

#include "readers/SnippetReader.h"
#include "services/Snippet.h"

namespace caprello {

// The text with each found snippet replaced by its current form; every other byte stays.
// count receives the number of snippets whose text changed.
std::string RefreshedText(std::string_view text, const ReadResult& read, std::size_t& count);

// A classic snippet that the modern form does not take: it stays in the classic form.
struct KeptClassic {
    std::size_t line = 0; // the line of its beginning, from 1
    std::string title;    // its wizard's name in messages
    std::string reason;   // the modern form's refusal
};

// Makes the current form of each classic snippet of the reading the modern form `output`
// (Modern or ModernShared) with the same settings, editor and id (one that has none draws it
// from ids), stored in the line breaks of the snippet it replaces, and adds the form's option
// to its command line; RefreshedText then writes them. Modern snippets keep their form. The
// snippets whose word or settings the modern form refuses stay classic and come back, in
// order, with the refusal.
std::vector<KeptClassic> RewriteInModernForm(ReadResult& read, OutputForm output, SnippetIdSource& ids);

// The largest page --read and --refresh read: a larger one (a sparse file of a terabyte) is
// named and left alone, and the next page is read.
constexpr std::uint64_t kLargestPage = std::uint64_t(256) << 20;
// The same, as the messages say it.
constexpr std::string_view kLargestPageText = "256 MiB";
// Why a page larger than kLargestPage is left alone.
std::string TooLargeReason();

// A page as a refresh reaches it: the name in a folder held open (a descriptor, or AT_FDCWD
// with a name that is a path), the path for messages, and, for a page met by a walk, the
// look that the folders that lead to it are still where the walk found them (the first one
// that is not, or nothing).
struct PageAt {
    int folder = AT_FDCWD;
    std::string name;
    std::filesystem::path path;
    std::function<std::optional<std::filesystem::path>()> movedFolder;
};

// What a walk over folders met besides the pages: folders it could not read (errors) and
// entries it passed by (symbolic links, which are never followed, and pages that are no
// regular files), each with its path and the reason.
struct WalkNotes {
    std::function<void(const std::string&)> error;
    std::function<void(const std::string&)> passed;
};

// Visits the pages a refresh looks at, one at a time and in name order: each file named
// (its folder held open), and every .htm or .html file (in any case) below each folder
// named. Every folder below a named one is opened relative to the folder holding it and
// never through a symbolic link, so that a folder replaced by a link during the walk is
// passed by, as a link met in a folder is. The page's folder stays open during its visit.
void VisitPages(const std::vector<std::filesystem::path>& paths, const WalkNotes& notes,
                const std::function<void(const PageAt&)>& visit);

// A page as it was read: its bytes and what the file was then.
struct PageFile {
    std::string text;
    struct stat file {};
};

// The outcome of reading a page: Read, LeftAlone (a symbolic link not followed, a page larger
// than kLargestPage) or Failed, with the reason in the system's words where it has them.
struct PageRead {
    enum class Result { Read, LeftAlone, Failed } result = Result::Read;
    std::string reason;
};

// Reads a page: only a regular file (not a folder, FIFO or device), at most as many bytes as
// it held when it was opened (a file that another program keeps appending to ends there), and
// with followLinks false not through a symbolic link.
PageRead ReadPage(const PageAt& page, PageFile& read, bool followLinks);
// The same for a file named by its path.
PageRead ReadPageFile(const std::filesystem::path& path, PageFile& page, bool followLinks);

// The outcome of writing a page again.
struct PageWrite {
    enum class Result { Written, LeftAlone, Failed } result = Result::Written;
    std::string reason;
};

// Replaces the page's content through a new file in the same folder renamed into place,
// with the page's permissions, owner, group and extended attributes (access control lists
// among them). The page is left alone, with the reason, when it is no longer the file that
// was read, when a folder on its way was moved or replaced, when it has other names (hard
// links) that would keep the old text, or when its owner, group or an extended attribute
// cannot be kept. page.name is a name in page.folder.
PageWrite ReplacePage(const PageAt& page, std::string_view content, const struct stat& read);

// Removes the temporary files that refreshes stopped midway left in the open folder: only
// ours (by name), in use by no running refresh, and older by a minute or more than `written`,
// the page this run has just written there. Their age is told by the file system's own clock,
// so a computer whose clock disagrees with a file server's takes no temporary of a refresh that
// has just begun. Gives their paths (below folderPath).
std::vector<std::string> RemoveStaleTemporaries(int folder, const std::filesystem::path& folderPath,
                                                const char* written);

} // namespace caprello
