/*
 * Builds the text that records a created file in the uninstall log and appends it to the log in
 * the program folder.
 */
#include "platform/UninstallLog.h"

#include "platform/Files.h"

namespace caprello {

namespace {

const std::string kCrLf = "\r\n";

} // namespace

std::string UninstallLogPath(const std::string& programFolder)
{
    return programFolder + "/St5unst.log";
}

std::string UninstallLogLines(const std::string& markerPath)
{
    // The leading line break starts the block on a fresh line even when the log does not end with
    // one.
    return kCrLf +
           "ACTION: RegValue: \"HKEY_CURRENT_USER\\Software\\Microsoft\\FrontPage\\Editor\\Init Menus\", "
           "\"capMenu\"" +
           kCrLf + "ACTION: PrivateFile: \"" + markerPath + "\"" + kCrLf +
           "(File was not found or was an older version -- new file copied)" + kCrLf;
}

bool RecordInUninstallLog(const std::string& logPath, const std::string& markerPath)
{
    return AppendToFile(logPath, UninstallLogLines(markerPath));
}

} // namespace caprello
