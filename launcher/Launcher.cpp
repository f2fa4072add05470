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

std::string WithoutTrailingSlash(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

} // namespace

std::optional<std::string> OwnFolder(const std::string& argv0, const std::string& searchPath,
                                     const std::string& workingFolder)
{
    std::size_t slash = argv0.rfind('/');
    if (slash != std::string::npos) {
        std::string folder = slash == 0 ? "/" : argv0.substr(0, slash);
        if (folder.front() != '/')
            folder = WithoutTrailingSlash(workingFolder) + "/" + folder;
        return WithoutTrailingSlash(folder);
    }
    std::size_t start = 0;
    while (start <= searchPath.size()) {
        std::size_t colon = searchPath.find(':', start);
        if (colon == std::string::npos)
            colon = searchPath.size();
        std::string folder = searchPath.substr(start, colon - start);
        if (folder.empty())
            folder = ".";
        std::string candidate = folder + "/" + argv0;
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
