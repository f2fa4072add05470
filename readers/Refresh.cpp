#include "readers/Refresh.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace caprello {

namespace fs = std::filesystem;

std::string RefreshedText(std::string_view text, const ReadResult& read, std::size_t& count)
{
    count = 0;
    std::string refreshed;
    std::size_t copied = 0;
    for (const FoundSnippet& snippet : read.found) {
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

bool IsPageName(const fs::path& file)
{
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".htm" || extension == ".html";
}

} // namespace

std::vector<fs::path> PagesUnder(const std::vector<fs::path>& paths, std::vector<std::string>& errors)
{
    std::vector<fs::path> pages;
    for (const fs::path& path : paths) {
        std::error_code error;
        if (!fs::is_directory(path, error)) {
            if (fs::exists(path, error))
                pages.push_back(path);
            else
                errors.push_back(path.string() + ": no such file or folder");
            continue;
        }
        std::vector<fs::path> found;
        fs::recursive_directory_iterator walk(path, fs::directory_options::skip_permission_denied, error);
        for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error))
            if (walk->is_regular_file(error) && !walk->is_symlink(error) && IsPageName(walk->path()))
                found.push_back(walk->path());
        if (error)
            errors.push_back(path.string() + ": " + error.message());
        std::sort(found.begin(), found.end());
        pages.insert(pages.end(), found.begin(), found.end());
    }
    return pages;
}

std::string ReplaceFileContent(const fs::path& file, std::string_view content)
{
    std::error_code error;
    const fs::path target = fs::is_symlink(file, error) ? fs::canonical(file, error) : file;
    if (error)
        return error.message();
    struct stat info {};
    if (stat(target.c_str(), &info) != 0)
        return std::strerror(errno);

    std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return std::strerror(errno);
    auto fail = [&](int code) {
        close(fd);
        unlink(temporary.c_str());
        return std::string(std::strerror(code));
    };
    for (std::size_t written = 0; written < content.size();) {
        const ssize_t n = write(fd, content.data() + written, content.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        written += static_cast<std::size_t>(n);
    }
    if (fchmod(fd, info.st_mode & 07777) != 0 || fsync(fd) != 0)
        return fail(errno);
    if (close(fd) != 0) {
        const int code = errno;
        unlink(temporary.c_str());
        return std::strerror(code);
    }
    if (rename(temporary.c_str(), target.c_str()) != 0) {
        const int code = errno;
        unlink(temporary.c_str());
        return std::strerror(code);
    }
    return {};
}

} // namespace caprello
