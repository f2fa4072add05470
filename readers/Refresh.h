#pragma once
// Writing every readable snippet of a page again with today's generator.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "readers/SnippetReader.h"

namespace caprello {

// The text with each found snippet replaced by its current form; every other byte stays.
// count receives the number of snippets whose text changed.
std::string RefreshedText(std::string_view text, const ReadResult& read, std::size_t& count);

// The pages a refresh looks at: the files named, and every .htm or .html file (in any
// case) below the folders named, in name order. Links below a folder are not followed.
std::vector<std::filesystem::path> PagesUnder(const std::vector<std::filesystem::path>& paths,
                                              std::vector<std::string>& errors);

// Replaces the file's content through a new file in the same folder renamed into place;
// the file keeps its permissions. A link is followed to the file it names. Gives an empty
// string or what went wrong.
std::string ReplaceFileContent(const std::filesystem::path& file, std::string_view content);

} // namespace caprello
