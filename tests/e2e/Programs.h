#pragma once
// Runs the built programs of the program folder.

#include <string>
#include <vector>

#include "platform/Process.h"

namespace caprello::test {

inline const std::string kProgramFolder = CAPRELLO_PROGRAM_DIR;

inline ProcessResult RunProgram(const std::string& name, const std::vector<std::string>& args,
                                const std::string& input = "")
{
    std::vector<std::string> argv = {kProgramFolder + "/" + name};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunAndCapture(argv, input);
}

} // namespace caprello::test
