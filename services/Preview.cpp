/*
 * Builds the page around a snippet, opens it and the help pages in the browser, and shows the
 * preview warnings. ShowPreview passes the session's output form to PreviewPage, writes the result
 * to one fixed file and hands that to OpenDocument. Whether a warning still appears depends on a
 * marker file, so the choice outlasts the run. Failures end in message boxes rather than return
 * values, and g_lastPath in the session state is shared by the preview and the warnings.
 */
#include "services/Preview.h"

#include <string_view>

#include "platform/Files.h"
#include "platform/UninstallLog.h"

namespace caprello {

namespace {

// A std::string rather than a character array, since two string literals cannot be joined with +.
const std::string kCrLf = "\r\n";

void ReportUnwritable(Session& session, const std::string& path)
{
    session.desktop.show("Caprello could not write the file " + path +
                             ". Check that its folder exists and may be written.",
                         kApplicationTitle);
}

} // namespace

void OpenDocument(Session& session, const std::string& path)
{
    if (!session.shell.openDocument(FileUrl(path)))
        session.desktop.show("Caprello could not open the file " + path + ". Please open it by hand.",
                             kApplicationTitle);
}

std::string PreviewPage(const std::string& snippet, OutputForm form)
{
    if (form != OutputForm::Classic) {
        // The shared script, which the program folder holds beside the preview page.
        const std::string sharedScript = form == OutputForm::ModernShared
                                             ? "<script src=\"caprello-effects.js\" defer=\"defer\"></script>" + kCrLf
                                             : "";
        return "<!DOCTYPE html>" + kCrLf + "<html lang=\"en\">" + kCrLf + "<head>" + kCrLf +
               "<meta charset=\"utf-8\" />" + kCrLf +
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\" />" + kCrLf +
               "<title>Caprello Preview Window</title>" + kCrLf + sharedScript + "</head>" + kCrLf + "<body>" + kCrLf +
               "<!-- Caprello preview: this page shows a snippet before it is inserted -->" + kCrLf + snippet + kCrLf +
               "</body>" + kCrLf + "</html>" + kCrLf;
    }
    // The classic head separates its lines with a lone CR; CR LF stands only around the snippet
    // and at the page's end. The bytes before the snippet are therefore CR CR LF.
    const std::string firstWrite =
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">\r"
        "<html><head>\r"
        "<title>Caprello Preview Window</title>\r"
        "</head>\r"
        "<body bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#0000FF\" vlink=\"#800080\" alink=\"#FF0000\">\r"
        "<!-- Caprello preview: this page shows a snippet before it is inserted -->\r";
    return firstWrite + kCrLf + snippet + kCrLf + "\r</body></html>" + kCrLf;
}

void ShowPreview(Session& session, const std::string& text)
{
    const std::string path = session.programFolder + "/capPreview.htm";
    // When writing fails nothing is opened, so an older preview page is not shown as if it were
    // the new one, and g_lastPath keeps its previous value.
    if (!ReplaceFile(path, PreviewPage(text, session.state.output))) {
        ReportUnwritable(session, path);
        return;
    }
    session.state.g_lastPath = path;
    OpenDocument(session, path);
}

void ShowHelpPage(Session& session, const std::string& topic, bool endAfterwards)
{
    OpenDocument(session, session.programFolder + "/help/" + topic + ".htm");
    // The program ends even if the page could not be opened; OpenDocument has reported that by
    // then.
    if (endAfterwards)
        session.programEnd.end();
}

std::string PreviewWarningText(const std::string& name)
{
    struct Warning {
        std::string_view name;
        std::string_view subject; // what may not appear properly
    };
    // {"name", "subject"} for each preview warning of the catalogue
    static constexpr Warning kWarnings[] = {
#include "PreviewWarnings.inc"
    };
    // This subject stays for a name that has no row in the table.
    std::string_view subject = "Images with local file paths";
    for (const Warning& warning : kWarnings)
        if (warning.name == name)
            subject = warning.subject;
    return std::string(subject) +
           " may not appear properly in the Caprello preview.  "
           "For a more accurate preview, use the \"Preview in browser...\" option in the \"File\" menu.";
}

void MaybeShowPreviewWarning(Session& session, const std::string& name)
{
    // The marker carries the warning's name, so each warning is switched off separately.
    const std::string marker = session.programFolder + "/warnings/" + name;
    if (FileExists(marker))
        return;
    session.state.g_lastPath = marker;
    if (!session.desktop.showPreviewWarning(PreviewWarningText(name)))
        return;
    // "Never Show This Again": the marker switches the warning off for good.
    if (!CreateEmptyFile(session.state.g_lastPath)) {
        ReportUnwritable(session, session.state.g_lastPath);
        return;
    }
    // The log entry follows the marker's creation, so a marker that could not be created is not
    // recorded. If only the log fails, the marker remains and the warning stays off.
    const std::string log = UninstallLogPath(session.programFolder);
    if (!RecordInUninstallLog(log, session.state.g_lastPath))
        ReportUnwritable(session, log);
}

} // namespace caprello
