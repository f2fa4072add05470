#pragma once
// The built-in explorer's web: a folder of the file system whose pages are its HTML files,
// listed with the titles they give themselves.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace caprello {

// True for a file name ending in .htm or .html, in any case.
bool IsHtmlName(const std::filesystem::path& file);

// The built-in explorer's page list for a folder: pairs of title and URL lines. A page's URL
// is its path below the folder with every character that a relative URL's path cannot hold
// as it is percent-encoded (a name of plain letters, digits and punctuation stays as it is);
// its title is the page's own or else its file name, with every run of white space, line
// breaks included, made one blank. A page whose path is not UTF-8 text cannot be named by a
// URL: it is left out of the list, and its path (each byte that is not text shown as U+FFFD)
// is added to leftOut when given.
std::string PageListOfFolder(const std::string& folder, std::vector<std::string>* leftOut = nullptr);

// A path below the web as a relative URL (see PageListOfFolder); nothing when it is not UTF-8.
std::optional<std::string> UrlOfRelativePath(std::string_view path);

} // namespace caprello
