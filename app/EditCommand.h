#pragma once
// The EDIT command: a snippet from standard input (an editor's selection) reopened in the
// wizard that made it. OK writes the selection with the new snippet in place of the old;
// Cancel, or a selection without a readable snippet, gives the selection back unchanged.

#include <iosfwd>

#include "app/Session.h"
#include "wizards/FormModel.h"

namespace caprello {

// Reads the selection and opens the wizard of its first snippet, or gives the text back
// and says that no snippet can be read.
void EditSnippet(Session& session, std::istream& in, std::ostream& out);

// A wizard's dialog opening while a snippet is edited: its form takes the snippet's
// settings (once: the dialogs opened later keep their own).
void ApplySnippetEdit(Session& session, FormModel& form);

// The text OK inserts: the new snippet, with the rest of an edited selection around it.
std::string EditedSelection(const Session& session, const std::string& snippet);

// Cancel while a snippet is edited: the selection back, unchanged.
void GiveBackSelection(const Session& session, std::ostream& out);

} // namespace caprello
