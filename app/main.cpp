// Caprello: performs the one command named by its argument.

#include "app/Caprello.h"
#include "app/QtDesktop.h"
#include "platform/ClockSnippetIds.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

using namespace caprello;

namespace {

constexpr const char* kUsage = R"(Usage: caprello WORD
       caprello --help | --version

Performs the one command that WORD names (in any case) and ends. A wizard's word shows its
dialog, whose OK inserts the wizard's snippet at the page editor's caret; LastModified
inserts its snippet directly; About shows the About box; Help and ProductInfo open a help
page in the web browser.

Words:%s

Environment:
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
        const std::size_t end = std::min(words.find(' '), words.size());
        if (!line.empty() && line.size() + 1 + end > 86) {
            text += line + "\n     ";
            line.clear();
        }
        line += ' ';
        line += words.substr(0, end);
        words.remove_prefix(std::min(end + 1, words.size()));
    }
    return text + line;
}

// Answers --help and --version; false when the arguments are a command instead.
bool AnswerOption(int argc, char** argv)
{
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
    if (AnswerOption(argc, argv))
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;

    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }

    auto automation = MakePosixAutomationServer(AutomationOptionsFromEnvironment());
    auto registry = MakePosixRegistry(RegistryRootFromEnvironment());
    auto shell = MakePosixShell();
    QtDesktop desktop(argc, argv);
    ImmediateEnd programEnd;
    ClockSnippetIds snippetIds;
    ProgramHostLink hostLink;
    Session session{*automation, *registry, *shell, desktop, hostLink, programEnd, snippetIds, RunningProgramFolder(),
                    {}};

    StartUp(session, commandLine);
    // A dialog is open: the program lives in its handlers until one of them ends it.
    // Should every window close without that, the run ends as on Cancel.
    desktop.runWhileWindowsOpen();
    programEnd.end();
}
