#pragma once
// Writing every readable snippet of a page again with today's generator.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

#include "readers/SnippetReader.h"

namespace caprello {

// The text with each found snippet replaced by its current form; every other byte stays.
// count receives the number of snippets whose text changed.
std::string RefreshedText(std::string_view text, const ReadResult& read, std::size_t& count);

// What a walk over folders met besides the pages: folders it could not read (errors) and
// entries it passed by (symbolic links, which are never followed, and pages that are no
// regular files), each with its path and the reason.
struct WalkReport {
    std::vector<std::string> errors;
    std::vector<std::string> passed;
};

// The pages a refresh looks at: the files named, and every .htm or .html file (in any
// case) below the folders named, in name order.
std::vector<std::filesystem::path> PagesUnder(const std::vector<std::filesystem::path>& paths, WalkReport& report);

// A page as it was read: its bytes and what the file was then.
struct PageFile {
    std::string text;
    struct stat file {};
};

// Reads a page: only a regular file (not a folder, FIFO or device), and with followLinks
// false not through a symbolic link. Gives an empty string or the reason, in the system's
// words where it has them.
std::string ReadPageFile(const std::filesystem::path& path, PageFile& page, bool followLinks);

// The outcome of writing a page again.
struct PageWrite {
    enum class Result { Written, LeftAlone, Failed } result = Result::Written;
    std::string reason;
};

// Replaces the page's content through a new file in the same folder renamed into place,
// with the page's permissions, owner and group. The page is left alone, with the reason,
// when it is no longer the file that was read, when it has other names (hard links) that
// would keep the old text, or when its owner and group cannot be kept.
PageWrite ReplacePage(const std::filesystem::path& path, std::string_view content, const struct stat& read);

// Removes the temporary files that refreshes stopped midway left in the folder: only
// ours (by name), made before `before` and in use by no running refresh. Gives their paths.
std::vector<std::string> RemoveStaleTemporaries(const std::filesystem::path& folder, const struct timespec& before);

} // namespace caprello
