/*
 * Finds the running executable's folder through Linux's /proc/self/exe link, falling back to the
 * current directory when it cannot be read.
 */
#include "services/Session.h"

#include <filesystem>

namespace caprello {

std::string RunningProgramFolder()
{
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return std::filesystem::current_path().string();
    return exe.parent_path().string();
}

} // namespace caprello
