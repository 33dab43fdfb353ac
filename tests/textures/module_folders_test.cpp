/*
 * Checks where the program's folders lie: the module folder exists, has no trailing separator and
 * holds the factory library path. On systems other than Windows, the data folder is created under
 * XDG_DATA_HOME, which the test points at a temporary folder and then restores.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/module_resources.h"
#include "texture_fixtures.h"
#include "textures/texture_library.h"

namespace velquor {
namespace {

TEST(ModuleFolders, FactoryLibraryLiesInTheModuleFolder) {
    const std::string folder = ModuleFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_NE(folder.back(), kPathSeparator);
    EXPECT_EQ(FactoryLibraryPath(), folder + kPathSeparator + "Velquor.8tx");
}

#ifndef _WIN32
TEST(ModuleFolders, PortableDataFolderIsCreatedUnderTheUserDataHome) {
    testing::TempFolder home;
    // The old value is kept so the variable can be restored, or unset if it was absent.
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string previous = saved ? saved : "";
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    const std::string folder = DataFolder();
    EXPECT_EQ(folder, home.path() + "/Corvendale");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    if (saved)
        setenv("XDG_DATA_HOME", previous.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}
#endif

}  // namespace
}  // namespace velquor
