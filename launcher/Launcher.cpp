#include "launcher/Launcher.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace caprello {

std::string StripToParentFolder(std::string& path)
{
    while (!path.empty() && path.back() != '/')
        path.pop_back();
    return path;
}

std::string OwnName(const std::string& argv0)
{
    std::string name = argv0.substr(argv0.rfind('/') + 1);
    std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

namespace {

// The path made absolute against workingFolder and tidied on the text alone: "." and empty
// components dropped, ".." taking away the component before it. Links are not resolved, so a
// linked copy counts where the link is.
std::filesystem::path AbsoluteOnTheText(const std::string& path, const std::string& workingFolder)
{
    std::filesystem::path whole = path;
    if (whole.is_relative())
        whole = std::filesystem::path(workingFolder) / whole;
    return whole.lexically_normal();
}

} // namespace

std::optional<std::string> OwnFolder(const std::string& argv0, const std::string& searchPath,
                                     const std::string& workingFolder)
{
    if (argv0.find('/') != std::string::npos)
        return AbsoluteOnTheText(argv0, workingFolder).parent_path().string();
    if (argv0.empty())
        return std::nullopt;
    // Searched as the shell searched it: an empty entry is the working folder.
    std::size_t start = 0;
    while (start <= searchPath.size()) {
        std::size_t colon = searchPath.find(':', start);
        if (colon == std::string::npos)
            colon = searchPath.size();
        std::string folder = searchPath.substr(start, colon - start);
        std::string candidate = AbsoluteOnTheText((folder.empty() ? "." : folder) + "/" + argv0, workingFolder);
        if (::access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate))
            return OwnFolder(candidate, "", workingFolder);
        start = colon + 1;
    }
    return std::nullopt;
}

int LaunchMain(const std::string& argv0, Shell& shell)
{
    const char* path = std::getenv("PATH");
    std::error_code error;
    std::string workingFolder = std::filesystem::current_path(error).string();
    std::optional<std::string> ownFolder = OwnFolder(argv0, path ? path : "", workingFolder);
    if (!ownFolder) {
        std::cerr << "CaprelloLauncher: cannot find the folder of " << argv0 << std::endl;
        return 1;
    }
    std::string mainProgram = *ownFolder;
    StripToParentFolder(mainProgram);
    mainProgram += "Caprello";
    if (!shell.run({mainProgram, OwnName(argv0)})) {
        std::cerr << "CaprelloLauncher: cannot start " << mainProgram << std::endl;
        return 1;
    }
    return 0;
}

} // namespace caprello
