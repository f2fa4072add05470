#pragma once
// The EDIT command: a snippet from standard input (an editor's selection) reopened in the
// wizard that made it. OK writes the selection with the new snippet in place of the old, in
// the form the old one had (classic, modern or for the shared script);
// Cancel, or a selection without a readable snippet or whose snippet has no settings (Last
// Modified), gives the selection back unchanged.

#include <iosfwd>

#include "services/Session.h"

namespace caprello {

// Reads the selection and opens the wizard of its first snippet, or gives the text back
// and says that no snippet can be read, or that its snippet has no settings to edit.
void EditSnippet(Session& session, std::istream& in, std::ostream& out);

} // namespace caprello
