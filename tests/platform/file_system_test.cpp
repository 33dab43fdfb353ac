/*
 * Tests for the UTF-8 file-system layer: listing files whose names end with a suffix compared
 * without ASCII case, opening, replacing, removing, renaming without replacing, and creating only
 * new files, plus FileRegistry keeping its file through those calls. Most tests run in the
 * UnicodeFolder fixture, which makes a sub-folder with a non-ASCII name inside a fresh TempFolder.
 * Each test also passes null, empty or missing names and expects a plain false, null or empty list
 * rather than a crash.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/file_registry.h"
#include "platform/file_system.h"
#include "platform/module_resources.h"
#include "tests/textures/texture_fixtures.h"

namespace velquor {
namespace {

using Names = std::vector<std::string>;

// Every path is built with kPathSeparator, so the same tests run with either platform's separator.
std::string Join(const std::string& folder, const std::string& name) { return folder + kPathSeparator + name; }

// Takes a copy and sorts it, so the comparisons do not depend on the order in which the folder
// listing returns names.
Names Sorted(Names names) {
    std::sort(names.begin(), names.end());
    return names;
}

// Listing, opening, replacing and removing with names outside ASCII, in a sub-folder whose own name is outside it.
class UnicodeFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty path means the temporary folder could not be made; stopping here keeps later
        // steps from working relative to the current folder.
        ASSERT_FALSE(temp.path().empty());
        folder = Join(temp.path(), "Ünïcødé");
        ASSERT_TRUE(CreateFolder(folder.c_str()));
    }
    testing::TempFolder temp;
    std::string folder;
};

TEST_F(UnicodeFolder, ListsTheFilesEndingWithTheExtensionOnly) {
    // "für.8tx.bak" and "8tx" hold the letters but do not end with ".8tx", so they must stay out
    // of the listing, while "ТЕКСТУРЫ.8TX" is expected because its ASCII suffix letters are
    // compared without case.
    for (const char* name : {"für.8tx", "ТЕКСТУРЫ.8TX", "plain.8tx", "note.txt", "für.8tx.bak", "8tx"})
        ASSERT_TRUE(testing::WriteBytes(Join(folder, name), testing::Bytes(3, 1))) << name;
    ASSERT_TRUE(CreateFolder(Join(folder, "Ordner.8tx").c_str()));  // a folder, not a file
    EXPECT_EQ(Sorted(ListFilesEndingWith(folder.c_str(), ".8tx")), Sorted({"für.8tx", "ТЕКСТУРЫ.8TX", "plain.8tx"}));
    // The parent holds only the sub-folder, so an empty result shows that the listing does not
    // descend into folders.
    EXPECT_EQ(Sorted(ListFilesEndingWith(temp.path().c_str(), ".8tx")), Names{});
    // A missing folder, an empty name or a null folder or suffix each yield an empty list, not an
    // error.
    EXPECT_EQ(ListFilesEndingWith(Join(folder, "missing").c_str(), ".8tx"), Names{});
    EXPECT_EQ(ListFilesEndingWith("", ".8tx"), Names{});
    EXPECT_EQ(ListFilesEndingWith(nullptr, ".8tx"), Names{});
    EXPECT_EQ(ListFilesEndingWith(folder.c_str(), nullptr), Names{});
}

TEST_F(UnicodeFolder, OpensReplacesAndRemovesByName) {
    const std::string file = Join(folder, "Jürgen_Текстуры.8tx"), other = Join(folder, "ß.tmp");
    ASSERT_TRUE(testing::WriteBytes(file, {1, 2, 3}));
    ASSERT_TRUE(testing::WriteBytes(other, {4, 5}));
    EXPECT_EQ(testing::ReadBytes(file), (testing::Bytes{1, 2, 3}));

    // After the move the source name is gone, which the failed open below confirms.
    EXPECT_TRUE(ReplaceFileByName(other.c_str(), file.c_str()));  // over an existing file
    EXPECT_EQ(testing::ReadBytes(file), (testing::Bytes{4, 5}));
    EXPECT_EQ(OpenFileByName(other.c_str(), "rb"), nullptr);

    EXPECT_TRUE(IsFolder(folder.c_str()));
    EXPECT_FALSE(IsFolder(file.c_str()));
    EXPECT_FALSE(CreateFolder(folder.c_str()));  // exists already
    EXPECT_TRUE(RemoveFileByName(file.c_str()));
    // The second removal finds nothing and reports false.
    EXPECT_FALSE(RemoveFileByName(file.c_str()));
    EXPECT_EQ(OpenFileByName(file.c_str(), "rb"), nullptr);
    EXPECT_EQ(ListFilesEndingWith(folder.c_str(), ".8tx"), Names{});
}

// The rename that never replaces: the check for the target and the rename are one step of the system.
TEST_F(UnicodeFolder, RenameWithoutReplacingLeavesAnExistingTargetAlone) {
    const std::string from = Join(folder, "Neu_новый.partial"), taken = Join(folder, "Älter.8tx");
    const std::string free = Join(folder, "Frei_свободно.8tx");
    ASSERT_TRUE(testing::WriteBytes(from, {1, 2, 3}));
    ASSERT_TRUE(testing::WriteBytes(taken, {9}));
    EXPECT_FALSE(RenameFileNoReplace(from.c_str(), taken.c_str()));
    EXPECT_EQ(testing::ReadBytes(taken), testing::Bytes{9});
    EXPECT_EQ(testing::ReadBytes(from), (testing::Bytes{1, 2, 3}));

    // A folder of that name is no free name either.
    const std::string takenByFolder = Join(folder, "Ordner");
    ASSERT_TRUE(CreateFolder(takenByFolder.c_str()));
    EXPECT_FALSE(RenameFileNoReplace(from.c_str(), takenByFolder.c_str()));
    EXPECT_TRUE(IsFolder(takenByFolder.c_str()));

    EXPECT_TRUE(RenameFileNoReplace(from.c_str(), free.c_str()));
    EXPECT_EQ(testing::ReadBytes(free), (testing::Bytes{1, 2, 3}));
    uint64_t size = 0;
    // The failed size lookup shows that the source name no longer exists after the rename.
    EXPECT_FALSE(FileSizeByName(from.c_str(), size));
    EXPECT_FALSE(RenameFileNoReplace(from.c_str(), Join(folder, "other").c_str()));  // nothing to rename
    EXPECT_FALSE(RenameFileNoReplace("", free.c_str()));
    EXPECT_FALSE(RenameFileNoReplace(free.c_str(), nullptr));
}

TEST_F(UnicodeFolder, CreatingANewFileNeverOpensAnExistingOne) {
    const std::string existing = Join(folder, "Bestand_файл.txt"), fresh = Join(folder, "Neu_файл.txt");
    ASSERT_TRUE(testing::WriteBytes(existing, {5, 6}));
    bool taken = false;
    // taken is set when the name is in use, whether by a file or, as below, by a folder, and the
    // existing file's bytes stay as they were.
    EXPECT_EQ(CreateNewFile(existing.c_str(), &taken), nullptr);
    EXPECT_TRUE(taken);
    EXPECT_EQ(testing::ReadBytes(existing), (testing::Bytes{5, 6}));
    EXPECT_EQ(CreateNewFile(folder.c_str(), &taken), nullptr);  // a folder
    EXPECT_TRUE(taken);

    std::FILE* file = CreateNewFile(fresh.c_str(), &taken);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::fputs("a\nb", file) >= 0, true);
    EXPECT_EQ(std::fclose(file), 0);
    EXPECT_EQ(testing::ReadBytes(fresh), (testing::Bytes{'a', '\n', 'b'}));  // binary: no line end is changed

    // A missing parent folder also fails, but with taken false, which lets a caller tell a busy
    // name from a path that cannot be created.
    EXPECT_EQ(CreateNewFile(Join(Join(folder, "missing"), "x").c_str(), &taken), nullptr);
    EXPECT_FALSE(taken);
    EXPECT_EQ(CreateNewFile("", &taken), nullptr);
    EXPECT_EQ(CreateNewFile(nullptr), nullptr);
}

TEST(FileSystem, EmptyAndNullNamesFailCleanly) {
    EXPECT_EQ(OpenFileByName(nullptr, "rb"), nullptr);
    EXPECT_EQ(OpenFileByName("", "rb"), nullptr);
    EXPECT_FALSE(IsFolder(nullptr));
    EXPECT_FALSE(IsFolder(""));
    EXPECT_FALSE(CreateFolder(""));
    EXPECT_FALSE(RemoveFileByName(nullptr));
    EXPECT_FALSE(ReplaceFileByName("", nullptr));
}

TEST(FileSystem, EndsWithNoCaseFoldsAsciiLettersOnly) {
    struct Case {
        const char* name;
        const char* suffix;
        bool expected;
    } cases[] = {
        {"a.8tx", ".8tx", true},   {"A.8TX", ".8tx", true},    {"a.8Tx", ".8TX", true},
        {".8tx", ".8tx", true},    {"8tx", ".8tx", false},     {"a.8tx ", ".8tx", false},
        {"a.jpg", ".8tx", false},  {"über.ÄÖ", ".äö", false},  {"über.äö", ".äö", true},
        {"x", "", true},
    };
    // The cases show that only ASCII letters fold: "ÄÖ" against "äö" fails because those bytes are
    // compared exactly, a trailing space fails, and an empty suffix matches any name.
    for (const Case& c : cases) EXPECT_EQ(EndsWithNoCase(c.name, c.suffix), c.expected) << c.name << " " << c.suffix;
    EXPECT_FALSE(EndsWithNoCase("a.8tx", nullptr));
}

TEST_F(UnicodeFolder, FileRegistryKeepsItsFileThere) {
    const std::string path = Join(folder, "Registry_Реестр.txt");
    {
        // The registry lives in an inner scope so that the second FileRegistry reads only what
        // reached the file.
        FileRegistry registry(path);
        EXPECT_TRUE(registry.writeString(RegistryHive::CurrentUser, "K", "Dir", folder));
        EXPECT_TRUE(registry.writeString(RegistryHive::CurrentUser, "K", "Other", "x"));  // replaces the file again
    }
    FileRegistry again(path);
    std::string text;
    ASSERT_TRUE(again.readString(RegistryHive::CurrentUser, "K", "Dir", text));
    EXPECT_EQ(text, folder);
    EXPECT_EQ(again.valueNames(RegistryHive::CurrentUser, "K"), (Names{"Dir", "Other"}));
    // Each writeString replaces the whole file, so neither a ".tmp" nor a ".partial" file may be
    // left beside it.
    EXPECT_EQ(ListFilesEndingWith(folder.c_str(), ".tmp"), Names{});  // the temporary file was renamed
    EXPECT_EQ(ListFilesEndingWith(folder.c_str(), ".partial"), Names{});
}

}  // namespace
}  // namespace velquor
