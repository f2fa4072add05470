#pragma once
// The preview page, help pages and preview warnings.

#include <string>

#include "services/Session.h"

namespace caprello {

// The file URL of an absolute path, every byte outside letters, digits, "-._~" and "/"
// percent-encoded.
std::string FileUrl(const std::string& path);
// Asks the shell to open the file at an absolute path (by its file URL). When the shell
// cannot, a message names the file so that the author can open it by hand.
void OpenDocument(Session& session, const std::string& path);
// Creates the file or truncates it to length 0. False when it cannot be written.
bool CreateEmptyFile(const std::string& path);
// True when an ordinary, visible file exists at path.
bool FileExists(const std::string& path);

// The bytes of the preview page around a snippet.
std::string PreviewPage(const std::string& snippet);
// Writes the preview page into the program folder and opens it in the browser.
void ShowPreview(Session& session, const std::string& text);

// Opens a help topic; ends the program afterwards when endAfterwards is set.
void ShowHelpPage(Session& session, const std::string& topic, bool endAfterwards);

// The text shown by the warning of that name.
std::string PreviewWarningText(const std::string& name);
// The lines appended to the uninstall log when a warning is switched off.
std::string UninstallLogLines(const std::string& markerPath);
// Shows the named preview warning unless its marker exists; when the author ticks
// "Never Show This Again", creates the marker and records it in the uninstall log.
void MaybeShowPreviewWarning(Session& session, const std::string& name);

} // namespace caprello
