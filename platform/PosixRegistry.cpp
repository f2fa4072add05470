#include "platform/Registry.h"

#include <cstdlib>
#include <filesystem>
#include <utility>

#include <unistd.h>

namespace caprello {
namespace fs = std::filesystem;

namespace {

// The folder for a key below HKEY_CURRENT_USER, or nothing when the key name could step
// outside it: a leading separator, or an empty, "." or ".." component.
std::optional<fs::path> KeyFolder(const fs::path& root, const std::string& subkey)
{
    fs::path folder = root / "HKEY_CURRENT_USER";
    if (subkey.empty())
        return folder;
    size_t start = 0;
    while (true) {
        const size_t separator = subkey.find_first_of("\\/", start);
        const std::string component = subkey.substr(start, separator - start);
        if (component.empty() || component == "." || component == "..")
            return std::nullopt;
        folder /= component;
        if (separator == std::string::npos)
            return folder;
        start = separator + 1;
    }
}

// Keys are folders below the root; a key opens when its folder exists and grants full access.
class FolderRegistry : public Registry {
public:
    explicit FolderRegistry(std::string root) : root_(std::move(root)) {}

    std::optional<RegistryKey> openCurrentUserKey(const std::string& subkey) override
    {
        const std::optional<fs::path> folder = KeyFolder(root_, subkey);
        if (!folder)
            return std::nullopt;
        std::error_code error;
        if (!fs::is_directory(*folder, error) || access(folder->c_str(), R_OK | W_OK | X_OK) != 0)
            return std::nullopt;
        return RegistryKey{folder->string()};
    }

private:
    fs::path root_;
};

// Without a registry every key opens.
class PermissiveRegistry : public Registry {
public:
    std::optional<RegistryKey> openCurrentUserKey(const std::string& subkey) override { return RegistryKey{subkey}; }
};

} // namespace

std::unique_ptr<Registry> MakePosixRegistry(std::optional<std::string> root)
{
    if (root)
        return std::make_unique<FolderRegistry>(std::move(*root));
    return std::make_unique<PermissiveRegistry>();
}

std::optional<std::string> RegistryRootFromEnvironment()
{
    if (const char* root = std::getenv("CAPRELLO_REGISTRY"))
        return std::string(root);
    return std::nullopt;
}

} // namespace caprello
