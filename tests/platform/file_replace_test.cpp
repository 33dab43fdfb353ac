// Writing a whole file beside its target and moving it into place: the partial file's name is one that nothing else
// uses, and a failure removes only that partial file.
#include <gtest/gtest.h>

#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/file_replace.h"
#include "platform/file_system.h"
#include "platform/module_resources.h"
#include "tests/textures/texture_fixtures.h"

namespace velquor {
namespace {

using testing::Bytes;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

size_t FileCount(const TempFolder& folder) { return ListFilesEndingWith(folder.path().c_str(), "").size(); }

TEST(WriteFileBeside, FilesNamedLikeThePartialFileAreSkippedAndKept) {
    TempFolder folder;
    const std::string target = folder.file("data.bin");
    const Bytes users = {7, 7, 7}, bytes = {1, 2, 3, 4};
    ASSERT_TRUE(WriteBytes(target + kPartialFileSuffix, users));
    ASSERT_TRUE(WriteBytes(target + kPartialFileSuffix + "1", users));
    for (bool replace : {false, true}) {
        ASSERT_TRUE(WriteFileBeside(target, bytes.data(), bytes.size(), replace)) << replace;
        EXPECT_EQ(ReadBytes(target), bytes);
    }
    EXPECT_EQ(ReadBytes(target + kPartialFileSuffix), users);
    EXPECT_EQ(ReadBytes(target + kPartialFileSuffix + "1"), users);
    EXPECT_EQ(FileCount(folder), 3u);
}

TEST(WriteFileBeside, AFailedMoveRemovesOnlyItsOwnPartialFile) {
    TempFolder folder;
    const std::string target = folder.file("taken");
    ASSERT_TRUE(CreateFolder(target.c_str()));  // a folder cannot be replaced by a file
    const Bytes users = {7, 7, 7}, bytes = {1, 2};
    ASSERT_TRUE(WriteBytes(target + kPartialFileSuffix, users));
    EXPECT_FALSE(WriteFileBeside(target, bytes.data(), bytes.size(), true));
    EXPECT_TRUE(IsFolder(target.c_str()));
    EXPECT_EQ(ReadBytes(target + kPartialFileSuffix), users);
    EXPECT_EQ(FileCount(folder), 1u);
    // Without replace the taken name is refused before anything is written.
    EXPECT_FALSE(WriteFileBeside(target, bytes.data(), bytes.size(), false));
    EXPECT_EQ(FileCount(folder), 1u);
}

TEST(WriteFileBeside, RefusesWhatNamesNoFile) {
    TempFolder folder;
    const Bytes bytes = {1};
    EXPECT_FALSE(WriteFileBeside("", bytes.data(), bytes.size(), true));
    EXPECT_FALSE(WriteFileBeside(folder.file("x"), nullptr, 1, true));
    EXPECT_FALSE(WriteFileBeside(folder.file("missing") + kPathSeparator + "x", bytes.data(), bytes.size(), true));
    EXPECT_TRUE(WriteFileBeside(folder.file("empty"), nullptr, 0, false));
    EXPECT_EQ(ReadBytes(folder.file("empty")), Bytes{});
    EXPECT_EQ(FileCount(folder), 1u);
}

#ifndef _WIN32
// A link at the partial file's name is a name in use: it is neither followed (which would write into whatever it
// leads to, or create that) nor moved onto the target.
TEST(WriteFileBeside, ALinkAtThePartialNameIsNotFollowed) {
    TempFolder folder;
    const std::string target = folder.file("data.bin");
    const std::string elsewhere = folder.file("elsewhere");
    ASSERT_EQ(symlink(elsewhere.c_str(), (target + kPartialFileSuffix).c_str()), 0);   // leads nowhere yet
    ASSERT_EQ(symlink("/dev/full", (target + kPartialFileSuffix + "1").c_str()), 0);  // a device
    const Bytes bytes = {1, 2, 3};
    ASSERT_TRUE(WriteFileBeside(target, bytes.data(), bytes.size(), true));
    struct stat st;
    ASSERT_EQ(lstat(target.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(ReadBytes(target), bytes);
    EXPECT_NE(lstat(elsewhere.c_str(), &st), 0) << "the link was followed";
    EXPECT_EQ(lstat((target + kPartialFileSuffix).c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(lstat((target + kPartialFileSuffix + "1").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}
#endif

}  // namespace
}  // namespace velquor
