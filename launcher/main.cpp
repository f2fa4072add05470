// CaprelloLauncher: each copy starts the main program with its own name as the command word.

#include "launcher/Launcher.h"

int main(int argc, char** argv)
{
    auto shell = caprello::MakePosixShell();
    return caprello::LaunchMain(argc > 0 && argv[0] ? argv[0] : "", *shell);
}
