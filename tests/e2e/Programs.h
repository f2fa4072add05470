#pragma once
// Runs the built programs of the program folder.

#include <string>
#include <vector>

#include "platform/Process.h"
#include "tests/support/TestSupport.h"

namespace caprello::test {

inline const std::string kProgramFolder = CAPRELLO_PROGRAM_DIR;

inline ProcessResult RunProgram(const std::string& name, const std::vector<std::string>& args,
                                const std::string& input = "")
{
    std::vector<std::string> argv = {kProgramFolder + "/" + name};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunAndCapture(argv, input);
}

// The environment of a run without a display and without the user's own settings.
struct CleanEnvironment {
    EnvironmentOverride display{"DISPLAY", std::nullopt};
    EnvironmentOverride wayland{"WAYLAND_DISPLAY", std::nullopt};
    EnvironmentOverride platform{"QT_QPA_PLATFORM", std::nullopt};
    EnvironmentOverride registry{"CAPRELLO_REGISTRY", std::nullopt};
    EnvironmentOverride automation{"CAPRELLO_AUTOMATION_PATH", std::nullopt};
    EnvironmentOverride timeout{"CAPRELLO_AUTOMATION_TIMEOUT", std::nullopt};
    EnvironmentOverride output{"CAPRELLO_OUTPUT", std::nullopt};
};

// A folder of fake automation servers; each records into the folder.
struct FakeServers {
    TempFolder folder;
    EnvironmentOverride path{"CAPRELLO_AUTOMATION_PATH", folder.path().string()};

    void add(const std::string& progId, const std::string& reply = "1")
    {
        WriteScript(folder / progId,
                    "dir=$(dirname \"$0\")\n"
                    "echo \"$(basename \"$0\") $*\" >> \"$dir/calls\"\n"
                    "cat > \"$dir/input.part\" && mv \"$dir/input.part\" \"$dir/input\"\n"
                    "echo " +
                        reply + "\n");
    }
    std::string calls() const { return ReadFile(folder / "calls"); }
    std::string input() const { return ReadFile(folder / "input"); }
};

} // namespace caprello::test
