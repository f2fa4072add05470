#pragma once
// The launcher: a copy named after a command word starts the main program with that word.

#include <optional>
#include <string>

#include "platform/Shell.h"

namespace caprello {

// Removes trailing characters up to, not including, the last "/"; stops when the path
// becomes empty. The caller's path is shortened too.
std::string StripToParentFolder(std::string& path);

// The name the copy was started by: the last component of argv[0] without its extension.
std::string OwnName(const std::string& argv0);

// The folder holding the copy, without a trailing "/" (except the root): argv[0]'s folder,
// made absolute against workingFolder with "." and ".." worked out on the text (a linked copy
// counts where the link is), or, when argv[0] holds no "/", the first folder of searchPath
// (":"-separated, an empty entry being the working folder) holding an executable of that name.
std::optional<std::string> OwnFolder(const std::string& argv0, const std::string& searchPath,
                                     const std::string& workingFolder);

// Starts the main program from the folder above the copy's own with the own name as its
// one argument. Returns the launcher's exit status; failures are reported on standard error.
int LaunchMain(const std::string& argv0, Shell& shell);

} // namespace caprello
