// Caprello: performs the one command named by its argument.

#include "app/Caprello.h"
#include "app/QtDesktop.h"
#include "platform/ClockSnippetIds.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace caprello;

namespace {

// Used as a printf format whose single %s takes the wrapped words, so a literal percent sign added
// to this text would have to be doubled.
constexpr const char* kUsage = R"(Usage: caprello [--classic | --modern | --shared-script] WORD
       caprello --help | --version

Performs the one command that WORD names (in any case) and ends. A wizard's word shows its
dialog, whose OK inserts the wizard's snippet at the page editor's caret; LastModified
inserts its snippet directly; About shows the About box; Help and ProductInfo open a help
page in the web browser.

The form of the snippets (the wizards' OK and Preview, LastModified):
  --classic        as the wizards have always written them (the default)
  --modern         the modern form, for today's pages: valid HTML5 and XHTML, its script
                   inline (the same as caprello-snippet WORD --modern)
  --shared-script  the modern form without its script: the page loads caprello-effects.js
                   (in the program folder) once for all its effects
An option counts wherever it stands, the last one given over the others and over
CAPRELLO_OUTPUT.

Words:%s

Environment:
  CAPRELLO_OUTPUT           the form of the snippets when no option above is given (the
                            menu's launcher copies pass only their word): classic (or empty
                            or unset), modern, or modern-shared (as --shared-script), in any
                            case; any other value is refused with a message and the command
                            is not performed
  CAPRELLO_AUTOMATION_PATH  folders, separated by ':', holding one executable per automation
                            object, named by its ProgID (FrontPage.Editor.4.0, ...,
                            FrontPage.Explorer); unset: the snippet is written to standard
                            output and the open web is the current folder
  CAPRELLO_REGISTRY         a folder standing for the registry root; unset: no registry
  DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM
                            where windows are shown; with none of them set, a command that
                            must show a window says so and exits with status 1

caprello-editors adds a Caprello menu to your text editors; caprello-snippet prints any
wizard's snippet without its dialog. See caprello(1).
)";

// The command words, a blank before each, broken into lines that fit the usage text.
std::string WrappedWords()
{
    std::string text, line;
    std::string_view words = CAPRELLO_WORDS;
    while (!words.empty()) {
        // The last word has no blank after it: find then gives npos, and min turns that into the
        // length of what is left.
        const std::size_t end = std::min(words.find(' '), words.size());
        // With 80 characters in the line, a word of 5 still fits (80 + 1 + 5 = 86) and a word of 6
        // starts a new line. The limit leaves out the label and the indent. A word too long for
        // any line gets one to itself, because an empty line is never broken.
        if (!line.empty() && line.size() + 1 + end > 86) {
            text += line + "\n     ";
            line.clear();
        }
        line += ' ';
        line += words.substr(0, end);
        // Drops the word and its blank. Removing more than is left would be undefined behaviour,
        // hence the min for the last word.
        words.remove_prefix(std::min(end + 1, words.size()));
    }
    // Only a break moves a line into text, so the last one is still held apart.
    return text + line;
}

// Answers --help and --version; false when the arguments are a command instead.
bool AnswerOption(int argc, char** argv)
{
    // These options are answered only when they stand alone; "--help ABOUT" goes on to StartUp as
    // a command line.
    if (argc != 2)
        return false;
    const std::string_view option = argv[1];
    if (option == "--help" || option == "-h")
        std::printf(kUsage, WrappedWords().c_str());
    else if (option == "--version")
        std::printf("caprello %s\n", CAPRELLO_VERSION);
    else
        return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Answered before anything else is set up, so help and version need neither a display nor a
    // server. The flush brings a failed write to light, and the exit status is then 1.
    if (AnswerOption(argc, argv))
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;

    // Leaves out the program name. The copy is taken before QtDesktop gets argc and argv, since
    // QApplication may remove its own options from them.
    const std::vector<std::string> arguments(argv + 1, argv + argc);

    auto automation = MakePosixAutomationServer(AutomationOptionsFromEnvironment());
    auto registry = MakePosixRegistry(RegistryRootFromEnvironment());
    auto shell = MakePosixShell();
    // Makes no QApplication yet; that happens when the first window is needed, so a command that
    // shows nothing also runs without a display.
    QtDesktop desktop(argc, argv);
    ImmediateEnd programEnd;
    ClockSnippetIds snippetIds;
    ProgramHostLink hostLink;
    // The session works on the objects above rather than on copies, so they are declared first and
    // outlive it.
    Session session{*automation, *registry, *shell, desktop, hostLink, programEnd, snippetIds, RunningProgramFolder(),
                    {}};

    // Returns while a dialog is still open, as showing one does not wait for it to close.
    StartUp(session, arguments, std::getenv(kOutputVariable));
    // A dialog is open: the program lives in its handlers until one of them ends it.
    // Should every window close without that, the run ends as on Cancel.
    desktop.runWhileWindowsOpen();
    // Also reached straight away when no window is visible, because runWhileWindowsOpen then
    // returns without entering the event loop.
    programEnd.end();
}
