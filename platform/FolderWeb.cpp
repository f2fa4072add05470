#include "platform/FolderWeb.h"

#include <algorithm>
#include <fstream>
#include <string_view>
#include <utility>
#include <vector>

namespace caprello {
namespace fs = std::filesystem;

namespace {

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Where lowerNeedle occurs in text from `from` on, ignoring ASCII case; npos when nowhere.
size_t FindIgnoringCase(const std::string& text, std::string_view lowerNeedle, size_t from)
{
    auto found = std::search(text.begin() + static_cast<std::ptrdiff_t>(std::min(from, text.size())), text.end(),
                             lowerNeedle.begin(), lowerNeedle.end(), [](char a, char b) { return LowerAscii(a) == b; });
    return found == text.end() ? std::string::npos : static_cast<size_t>(found - text.begin());
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// Every run of white space made one blank, none at either end.
std::string FoldWhiteSpace(std::string_view text)
{
    std::string folded;
    bool pendingBlank = false;
    for (char c : text) {
        if (IsBlank(c)) {
            pendingBlank = !folded.empty();
        } else {
            if (pendingBlank)
                folded += ' ';
            pendingBlank = false;
            folded += c;
        }
    }
    return folded;
}

// The folded text of the first title element, or "" when there is none.
std::string TitleOf(const std::string& html)
{
    size_t tag = 0;
    while ((tag = FindIgnoringCase(html, "<title", tag)) != std::string::npos) {
        const size_t afterName = tag + 6;
        if (afterName < html.size() && (html[afterName] == '>' || IsBlank(html[afterName])))
            break;
        tag = afterName;
    }
    if (tag == std::string::npos)
        return {};
    const size_t tagEnd = html.find('>', tag);
    if (tagEnd == std::string::npos)
        return {};
    const size_t close = FindIgnoringCase(html, "</title", tagEnd + 1);
    if (close == std::string::npos)
        return {};
    return FoldWhiteSpace(std::string_view(html).substr(tagEnd + 1, close - tagEnd - 1));
}

std::string FileStart(const fs::path& file)
{
    constexpr std::streamsize kLimit = 64 * 1024;
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<size_t>(kLimit), '\0');
    in.read(text.data(), kLimit);
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

// True when the link at path ends, through any further links, inside the folder root.
bool LinksInside(const fs::path& path, const fs::path& root)
{
    std::error_code error;
    const fs::path target = fs::canonical(path, error);
    if (error)
        return false;
    const fs::path relative = target.lexically_relative(root);
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

} // namespace

bool IsHtmlName(const fs::path& file)
{
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), LowerAscii);
    return extension == ".htm" || extension == ".html";
}

std::string PageListOfFolder(const std::string& folder)
{
    std::error_code error;
    const fs::path root = fs::canonical(folder, error);
    if (error)
        return {};
    std::vector<std::pair<std::string, fs::path>> pages; // relative URL, file
    std::vector<fs::path> folders{root};
    while (!folders.empty()) {
        const fs::path current = std::move(folders.back());
        folders.pop_back();
        // A folder that cannot be read is passed over, and the walk goes on.
        std::error_code listError;
        for (fs::directory_iterator it(current, listError), end; !listError && it != end; it.increment(listError)) {
            std::error_code statusError;
            const fs::file_status own = it->symlink_status(statusError);
            if (statusError)
                continue;
            // Links to folders are not followed: every folder of the web is reached without them.
            if (fs::is_directory(own))
                folders.push_back(it->path());
            else if (IsHtmlName(it->path()) && (!fs::is_symlink(own) || LinksInside(it->path(), root)) &&
                     fs::is_regular_file(it->status(statusError)) && !statusError)
                pages.emplace_back(it->path().lexically_relative(root).generic_string(), it->path());
        }
    }
    std::sort(pages.begin(), pages.end());

    std::string list;
    for (const auto& [url, file] : pages) {
        std::string title = TitleOf(FileStart(file));
        list += title.empty() ? file.filename().string() : title;
        list += '\n';
        list += url;
        list += '\n';
    }
    return list;
}

} // namespace caprello
