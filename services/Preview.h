#pragma once
// The preview page, help pages and preview warnings.

#include <string>

#include "app/Session.h"

namespace caprello {

// Asks the shell to open a file path or URL; the answer is not examined.
void OpenDocument(Session& session, const std::string& target);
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
// The file URL of a help topic.
std::string HelpPageUrl(const std::string& programFolder, const std::string& topic);

// The text shown by the warning of that name.
std::string PreviewWarningText(const std::string& name);
// The lines appended to the uninstall log when a warning is switched off.
std::string UninstallLogLines(const std::string& markerPath);
// Shows the named preview warning unless its marker exists; when the author ticks
// "Never Show This Again", creates the marker and records it in the uninstall log.
void MaybeShowPreviewWarning(Session& session, const std::string& name);

} // namespace caprello
