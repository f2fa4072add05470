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

// The code point of the UTF-8 sequence at text[at], and its length; nothing when the bytes
// there are not one (a stray or missing continuation byte, an overlong form, a surrogate,
// beyond U+10FFFF).
std::optional<std::pair<char32_t, std::size_t>> CodePointAt(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return std::pair<char32_t, std::size_t>{lead, 1};
    std::size_t length = 0;
    char32_t point = 0, least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, point = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, point = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, point = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() - at < length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        point = (point << 6) | (next & 0x3F);
    }
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return std::nullopt;
    return std::pair<char32_t, std::size_t>{point, length};
}

// True for a character that a URL's path may hold as it is: ASCII letters, digits and the
// punctuation of a path segment that nothing reads as a delimiter, quote or escape, and the
// characters an internationalized address allows that are visible (no blank, line break,
// control, format or private character).
bool KeptInUrl(char32_t c)
{
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view("-._~!$&()*+,;=@").find(static_cast<char>(c)) != std::string_view::npos;
    const bool blankOrFormat = c < 0xA0 || c == 0xA0 || c == 0xAD || c == 0x1680 || (c >= 0x2000 && c <= 0x200F) ||
                               (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) || c == 0x3000 ||
                               c == 0xFEFF;
    const bool notAllowed = (c >= 0xE000 && c <= 0xF8FF) || (c >= 0xFDD0 && c <= 0xFDEF) ||
                            (c >= 0xFFF0 && c <= 0xFFFF) || (c & 0xFFFE) == 0xFFFE || c >= 0xE0000;
    return !blankOrFormat && !notAllowed;
}

// The path with each byte that does not begin or continue a UTF-8 character shown as U+FFFD.
std::string ShownPath(std::string_view path)
{
    std::string shown;
    for (std::size_t at = 0; at < path.size();) {
        if (const auto point = CodePointAt(path, at)) {
            shown.append(path.substr(at, point->second));
            at += point->second;
        } else {
            shown += "\xEF\xBF\xBD";
            ++at;
        }
    }
    return shown;
}

} // namespace

std::optional<std::string> UrlOfRelativePath(std::string_view path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url;
    url.reserve(path.size());
    for (std::size_t at = 0; at < path.size();) {
        const auto point = CodePointAt(path, at);
        if (!point)
            return std::nullopt;
        const std::string_view bytes = path.substr(at, point->second);
        at += point->second;
        if (point->first == '/' || KeptInUrl(point->first)) {
            url.append(bytes);
        } else {
            for (const char byte : bytes) {
                url += '%';
                url += kHex[static_cast<unsigned char>(byte) >> 4];
                url += kHex[static_cast<unsigned char>(byte) & 0xF];
            }
        }
    }
    return url;
}

bool IsHtmlName(const fs::path& file)
{
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), LowerAscii);
    return extension == ".htm" || extension == ".html";
}

std::string PageListOfFolder(const std::string& folder, std::vector<std::string>* leftOut)
{
    std::error_code error;
    const fs::path root = fs::canonical(folder, error);
    if (error)
        return {};
    std::vector<std::pair<std::string, fs::path>> pages; // path below the folder, file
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
    for (const auto& [path, file] : pages) {
        const std::optional<std::string> url = UrlOfRelativePath(path);
        if (!url) {
            if (leftOut)
                leftOut->push_back(ShownPath(path));
            continue;
        }
        std::string title = TitleOf(FileStart(file));
        list += title.empty() ? FoldWhiteSpace(file.filename().string()) : title;
        list += '\n';
        list += *url;
        list += '\n';
    }
    return list;
}

} // namespace caprello
