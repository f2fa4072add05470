#pragma once
// The current user's registry, as far as the program touches it: opening keys.

#include <memory>
#include <optional>
#include <string>

namespace caprello {

// An open key. Nothing reads or writes through it; it is held until the program ends.
struct RegistryKey {
    std::string path;
};

class Registry {
public:
    virtual ~Registry() = default;
    // Opens a key below HKEY_CURRENT_USER with all access rights. `subkey` uses "\" separators.
    virtual std::optional<RegistryKey> openCurrentUserKey(const std::string& subkey) = 0;
};

// root: the folder standing for the registry root (CAPRELLO_REGISTRY). Unset: every open succeeds.
std::unique_ptr<Registry> MakePosixRegistry(std::optional<std::string> root);

// Reads CAPRELLO_REGISTRY.
std::optional<std::string> RegistryRootFromEnvironment();

} // namespace caprello
