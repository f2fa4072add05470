/*
 * Checks how the POSIX registry turns current-user subkeys into folders below a root taken from
 * the environment. The first test reads that root, the second opens a key with no root, and the
 * third builds a temporary tree and walks a table of subkeys against it. Each table row pairs a
 * subkey with the folder it must open, or with nothing when it must be refused.
 */
#include "platform/Registry.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace caprello {
namespace {

using test::TempFolder;
namespace fs = std::filesystem;

const std::string kMenusKey = "Software\\Microsoft\\FrontPage\\Editor\\Init Menus";

TEST(Registry, RootComesFromTheEnvironment)
{
    {
        test::EnvironmentOverride root("CAPRELLO_REGISTRY", std::nullopt);
        EXPECT_EQ(RegistryRootFromEnvironment(), std::nullopt);
    }
    {
        test::EnvironmentOverride root("CAPRELLO_REGISTRY", "/some/root");
        EXPECT_EQ(RegistryRootFromEnvironment(), "/some/root");
    }
}

TEST(Registry, WithoutRootEveryKeyOpens)
{
    // With no root there is no folder to look for, so the key opens and its path is the subkey
    // itself, backslashes included.
    auto registry = MakePosixRegistry(std::nullopt);
    const std::optional<RegistryKey> key = registry->openCurrentUserKey(kMenusKey);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->path, kMenusKey);
}

TEST(Registry, KeysAreFoldersBelowTheRoot)
{
    TempFolder root;
    const fs::path menus = root.path() / "HKEY_CURRENT_USER/Software/Microsoft/FrontPage/Editor/Init Menus";
    fs::create_directories(menus);
    test::WriteFile(root.path() / "HKEY_CURRENT_USER/Software/Plain", "a file, not a key");
    fs::create_directories(root.path() / "HKEY_CURRENT_USER/Outside");
    auto registry = MakePosixRegistry(root.path().string());

    struct Case {
        std::string subkey;
        std::optional<fs::path> folder; // nothing: the key does not open
    };
    // "Outside" really exists, as the last row shows. So "Software\..\Outside", which would
    // resolve to it if ".." were followed, is refused for its spelling and not for a missing
    // folder.
    const Case cases[] = {
        {kMenusKey, menus},
        {"Software\\Microsoft\\FrontPage\\Editor\\Missing", std::nullopt},
        {"Software\\Plain", std::nullopt},
        {"Software\\..\\Outside", std::nullopt},
        {"Software\\Microsoft/../../Outside", std::nullopt},
        {"..\\HKEY_CURRENT_USER\\Outside", std::nullopt},
        {"\\Outside", std::nullopt},
        {"/Outside", std::nullopt},
        {"Outside", root.path() / "HKEY_CURRENT_USER/Outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subkey);
        const std::optional<RegistryKey> key = registry->openCurrentUserKey(c.subkey);
        // Presence is asserted first, because the comparison below dereferences both optionals.
        ASSERT_EQ(key.has_value(), c.folder.has_value());
        if (key) {
            EXPECT_EQ(fs::path(key->path), *c.folder);
        }
    }
}

} // namespace
} // namespace caprello
