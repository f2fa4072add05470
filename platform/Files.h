#pragma once
// Writing files in the program folder without ever following a symbolic link put in the
// place of the file or of the folder holding it; file URLs and the existence of files.

#include <optional>
#include <string>

namespace caprello {

// Writes bytes into a new file beside path and renames it into place, so whatever stood at
// path (a link included) is replaced, never written through. False when it cannot be written;
// nothing is left behind then.
bool ReplaceFile(const std::string& path, const std::string& bytes);

// Appends bytes to the ordinary file at path, creating it when missing. False when it cannot
// be written, or when path is a link or anything but an ordinary file.
bool AppendToFile(const std::string& path, const std::string& bytes);

// The whole content of the file at path, as bytes; nothing when it cannot be opened or read
// (a folder cannot be read).
std::optional<std::string> ReadWholeFile(const std::string& path);

// The file URL of an absolute path, every byte outside letters, digits, "-._~" and "/"
// percent-encoded.
std::string FileUrl(const std::string& path);
// Creates the file or truncates it to length 0. False when it cannot be written.
bool CreateEmptyFile(const std::string& path);
// True when an ordinary, visible file exists at path.
bool FileExists(const std::string& path);

} // namespace caprello
