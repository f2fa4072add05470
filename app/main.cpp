// Caprello: performs the one command named by its argument.

#include "app/Caprello.h"
#include "app/QtDesktop.h"

using namespace caprello;

int main(int argc, char** argv)
{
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
    Session session{*automation, *registry, *shell, desktop, programEnd, snippetIds, RunningProgramFolder(), {}};

    StartUp(session, commandLine);
    // A dialog is open: the program lives in its handlers until one of them ends it.
    // Should every window close without that, the run ends as on Cancel.
    desktop.runWhileWindowsOpen();
    programEnd.end();
}
