#include "wizards/EditedSnippet.h"

#include <ostream>
#include <string_view>

#include "readers/SnippetCommand.h"

namespace caprello {

void ApplySnippetEdit(Session& session, FormModel& form)
{
    if (!session.state.g_edit || session.state.g_edit->settings.empty())
        return;
    SnippetOptions ignored;
    // The settings were read from a snippet this form made: they apply.
    ApplySnippetArguments(form, "", session.state.g_edit->settings, ignored);
    session.state.g_edit->settings.clear();
}

namespace {

// The line break the edited snippet used: CR LF, LF or CR.
std::string_view LineBreakOf(std::string_view snippet)
{
    const std::size_t at = snippet.find_first_of("\r\n");
    if (at == std::string_view::npos || snippet[at] == '\r')
        return snippet.compare(at == std::string_view::npos ? 0 : at, 2, "\r\n") == 0 ? "\r\n" : "\r";
    return "\n";
}

} // namespace

std::string EditedSelection(const Session& session, const std::string& snippet)
{
    const std::optional<SnippetEdit>& edit = session.state.g_edit;
    if (!edit)
        return snippet;
    // The new snippet takes the line breaks of the old one; every byte around it stays.
    const std::string_view lineBreak =
        LineBreakOf(std::string_view(edit->input).substr(edit->begin, edit->end - edit->begin));
    std::string text = edit->input.substr(0, edit->begin);
    text.reserve(edit->input.size() + snippet.size());
    for (std::size_t i = 0; i < snippet.size(); ++i) {
        if (snippet[i] == '\r' || snippet[i] == '\n') {
            text += lineBreak;
            if (snippet[i] == '\r' && i + 1 < snippet.size() && snippet[i + 1] == '\n')
                ++i;
        } else {
            text += snippet[i];
        }
    }
    return text + edit->input.substr(edit->end);
}

void GiveBackSelection(const Session& session, std::ostream& out)
{
    if (session.state.g_edit)
        out << session.state.g_edit->input << std::flush;
}

} // namespace caprello
