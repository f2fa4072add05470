#pragma once
// The preview page, help pages and preview warnings.

#include <string>

#include "services/Session.h"

namespace caprello {

// Asks the shell to open the file at an absolute path (by its file URL). When the shell
// cannot, a message names the file so that the author can open it by hand.
void OpenDocument(Session& session, const std::string& path);

// The bytes of the preview page around a snippet. The classic form's page is of the kind the
// classic snippets were written for; the modern forms' is an HTML5 page of today's kind (in
// the shared-script form loading caprello-effects.js from the page's own folder, the program
// folder).
std::string PreviewPage(const std::string& snippet, OutputForm form = OutputForm::Classic);
// Writes the preview page of the run's form into the program folder and opens it in the
// browser.
void ShowPreview(Session& session, const std::string& text);

// Opens a help topic; ends the program afterwards when endAfterwards is set.
void ShowHelpPage(Session& session, const std::string& topic, bool endAfterwards);

// The text shown by the warning of that name.
std::string PreviewWarningText(const std::string& name);
// Shows the named preview warning unless its marker exists; when the author ticks
// "Never Show This Again", creates the marker and records it in the uninstall log.
void MaybeShowPreviewWarning(Session& session, const std::string& name);

} // namespace caprello
