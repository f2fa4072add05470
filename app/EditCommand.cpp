#include "app/EditCommand.h"

#include <istream>
#include <iterator>
#include <ostream>

#include "readers/SnippetCommand.h"
#include "readers/SnippetReader.h"
#include "wizards/Catalog.h"

namespace caprello {

void EditSnippet(Session& session, std::istream& in, std::ostream& out)
{
    std::string input(std::istreambuf_iterator<char>(in), {});
    const ReadResult read = ReadSnippets(input);
    if (read.found.empty()) {
        out << input << std::flush;
        session.desktop.show("The selection holds no snippet that Caprello can read.", "Caprello");
        session.programEnd.end();
        return;
    }
    const FoundSnippet& found = read.found.front();
    // A snippet inserted without a dialog (Last Modified) has no settings: nothing to edit.
    if (const CommandForm* form = FindCommandForm(found.word); form && !form->hasDialog) {
        out << input << std::flush;
        session.desktop.show("The selection holds a " + std::string(form->title) +
                                 " snippet, which has no settings to edit.",
                             "Caprello");
        session.programEnd.end();
        return;
    }
    SnippetEdit edit{std::move(input), found.begin, found.end, {}};
    // The settings and the form (--modern, --shared-script): ids and the editor's version are
    // the session's, as on every OK.
    for (std::size_t i = 1; i < found.args.size(); ++i) {
        if (found.args[i] == "--snippet-id")
            ++i;
        else if (found.args[i] != "--old-editor")
            edit.settings.push_back(found.args[i]);
    }
    // OK writes the snippet in the form it has, whichever form the wizards write otherwise.
    session.state.output = FormOf(found.args);
    session.state.g_edit = std::move(edit);
    session.desktop.showDialog(session, found.word);
}

} // namespace caprello
