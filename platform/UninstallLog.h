#pragma once
// The uninstall log in the program folder: every file the program creates there is
// recorded, so that the uninstaller removes it.

#include <string>

namespace caprello {

// The log of the program folder.
std::string UninstallLogPath(const std::string& programFolder);
// The lines appended to the uninstall log for a file the program created.
std::string UninstallLogLines(const std::string& markerPath);
// Appends those lines to the log at logPath. False when the log cannot be written.
bool RecordInUninstallLog(const std::string& logPath, const std::string& markerPath);

} // namespace caprello
