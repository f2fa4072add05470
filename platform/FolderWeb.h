#pragma once
// The built-in explorer's web: a folder of the file system whose pages are its HTML files,
// listed with the titles they give themselves.

#include <filesystem>
#include <string>

namespace caprello {

// True for a file name ending in .htm or .html, in any case.
bool IsHtmlName(const std::filesystem::path& file);

// The built-in explorer's page list for a folder: pairs of title and URL lines.
std::string PageListOfFolder(const std::string& folder);

} // namespace caprello
