#pragma once
// A snippet being edited (the EDIT command) as a wizard's dialog meets it: the first dialog
// opened takes the snippet's settings, OK puts the new snippet in place of the old one in
// the selection, Cancel gives the selection back unchanged.

#include <iosfwd>
#include <string>

#include "services/Session.h"
#include "wizards/FormModel.h"

namespace caprello {

// A wizard's dialog opening while a snippet is edited: its form takes the snippet's
// settings (once: the dialogs opened later keep their own).
void ApplySnippetEdit(Session& session, FormModel& form);

// The text OK inserts: the new snippet, with the rest of an edited selection around it.
std::string EditedSelection(const Session& session, const std::string& snippet);

// Cancel while a snippet is edited: the selection back, unchanged.
void GiveBackSelection(const Session& session, std::ostream& out);

} // namespace caprello
