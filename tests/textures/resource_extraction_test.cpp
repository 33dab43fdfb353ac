// Writing the module's data resources out as files: next to the module, else in the data folder. The factory
// presets (type 2000, eleven records of 128 bytes) are the resources both test programs carry, so they stand in for
// the texture library and the help file here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#endif

#include "base/resource_names.h"
#include "platform/file_system.h"
#include "platform/module_resources.h"
#include "tests/textures/texture_fixtures.h"
#include "textures/resource_extraction.h"

namespace velquor {
namespace {

using testing::Bytes;
using testing::TempFolder;

constexpr int kType = 2000;

struct Resource {
    std::string name;      // as the module lists it
    std::string fileName;  // as it is written
    Bytes bytes;
};

std::vector<Resource> Resources() {
    std::vector<Resource> all;
    for (const std::string& name : ModuleResourceNames(kType)) {
        ResourceBytes r;
        EXPECT_TRUE(FindModuleResource(kType, name.c_str(), r)) << name;
        all.push_back({name, DisplayNameFromResourceName(name), Bytes(r.data, r.data + r.size)});
    }
    return all;
}

std::string Join(const std::string& folder, const std::string& name) { return folder + kPathSeparator + name; }

bool Exists(const std::string& path) {
    uint64_t size = 0;
    return FileSizeByName(path.c_str(), size);
}

class ResourceExtraction : public ::testing::Test {
protected:
    void SetUp() override {
        resources = Resources();
        ASSERT_EQ(resources.size(), 11u);
        ASSERT_EQ(resources[0].fileName, "Alien Skin");
    }
    // Every resource in exactly one of the two folders, with its bytes; where says which ('m' or 'd') per resource.
    void ExpectPlaced(const std::string& where) {
        for (size_t i = 0; i < resources.size(); ++i) {
            const std::string inModule = Join(module.path(), resources[i].fileName);
            const std::string inData = Join(data.path(), resources[i].fileName);
            const std::string& placed = where[i] == 'm' ? inModule : inData;
            EXPECT_EQ(testing::ReadBytes(placed), resources[i].bytes) << resources[i].name;
            EXPECT_FALSE(Exists(where[i] == 'm' ? inData : inModule)) << resources[i].name << " written twice";
        }
    }
    std::vector<Resource> resources;
    TempFolder module, data;
};

TEST_F(ResourceExtraction, WritesEveryResourceNextToTheModuleAndLeavesTheDataFolderAlone) {
    ASSERT_TRUE(ExtractResourcesTo(kType, module.path(), data.path()));
    ExpectPlaced(std::string(11, 'm'));
    EXPECT_EQ(LastExtractedResourceName(), "RED_SQUARES");
    // A second run finds every file in place and changes nothing.
    ASSERT_TRUE(ExtractResourcesTo(kType, module.path(), data.path()));
    ExpectPlaced(std::string(11, 'm'));
}

TEST_F(ResourceExtraction, AModuleFolderThatCannotTakeTheFilesSendsThemToTheDataFolder) {
    struct Case {
        const char* what;
        std::string folder;
    };
    std::vector<Case> cases = {
        {"unknown (empty path)", ""},
        {"missing", Join(module.path(), "missing")},
#ifndef _WIN32
        {"on a read-only file system", "/proc"},
#endif
    };
    for (const Case& c : cases) {
        TempFolder dataFolder;
        ASSERT_TRUE(ExtractResourcesTo(kType, c.folder, dataFolder.path())) << c.what;
        for (const Resource& r : resources)
            EXPECT_EQ(testing::ReadBytes(Join(dataFolder.path(), r.fileName)), r.bytes) << c.what << ": " << r.name;
    }
}

TEST_F(ResourceExtraction, EachResourceFallsBackOnItsOwn) {
    // A folder occupies the name of the third resource: only that one goes to the data folder.
    ASSERT_TRUE(CreateFolder(Join(module.path(), resources[2].fileName).c_str()));
    ASSERT_TRUE(ExtractResourcesTo(kType, module.path(), data.path()));
    for (size_t i = 0; i < resources.size(); ++i) {
        if (i == 2) continue;
        EXPECT_EQ(testing::ReadBytes(Join(module.path(), resources[i].fileName)), resources[i].bytes);
        EXPECT_FALSE(Exists(Join(data.path(), resources[i].fileName)));
    }
    EXPECT_EQ(testing::ReadBytes(Join(data.path(), resources[2].fileName)), resources[2].bytes);
}

TEST_F(ResourceExtraction, ExistingFilesAreComparedBySize) {
    const Resource& shorter = resources[0];
    const Resource& longer = resources[1];
    const Resource& sameSize = resources[2];
    const Bytes otherContent(sameSize.bytes.size(), 0x5A);
    ASSERT_TRUE(testing::WriteBytes(Join(module.path(), shorter.fileName), Bytes(3, 1)));
    ASSERT_TRUE(testing::WriteBytes(Join(module.path(), longer.fileName), Bytes(longer.bytes.size() * 3, 2)));
    ASSERT_TRUE(testing::WriteBytes(Join(module.path(), sameSize.fileName), otherContent));
    ASSERT_TRUE(ExtractResourcesTo(kType, module.path(), data.path()));
    EXPECT_EQ(testing::ReadBytes(Join(module.path(), shorter.fileName)), shorter.bytes);
    EXPECT_EQ(testing::ReadBytes(Join(module.path(), longer.fileName)), longer.bytes);
    EXPECT_EQ(testing::ReadBytes(Join(module.path(), sameSize.fileName)), otherContent);  // the right size: kept
    EXPECT_TRUE(ListFilesEndingWith(data.path().c_str(), "").empty());
}

TEST_F(ResourceExtraction, FailsWhenNeitherFolderCanTakeAResourceAndWritesNothingElsewhere) {
    struct Case {
        const char* what;
        std::string moduleFolder, dataFolder;
    };
    const Case cases[] = {
        {"both unknown", "", ""},
        {"data folder unknown", Join(module.path(), "missing"), ""},
        {"both missing", Join(module.path(), "missing"), Join(data.path(), "missing")},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(ExtractResourcesTo(kType, c.moduleFolder, c.dataFolder)) << c.what;
        // No folder is no path: nothing lands in the current folder or the root.
        for (const Resource& r : resources) {
            EXPECT_FALSE(Exists(r.fileName)) << c.what << ": " << r.fileName;
            EXPECT_FALSE(Exists(std::string(1, kPathSeparator) + r.fileName)) << c.what << ": " << r.fileName;
        }
    }
}

TEST_F(ResourceExtraction, ATypeWithoutResourcesIsDoneAtOnce) {
    EXPECT_TRUE(ExtractResourcesTo(12345, module.path(), data.path()));
    EXPECT_TRUE(ListFilesEndingWith(module.path().c_str(), "").empty());
}

#ifndef _WIN32
// Makes every write past limit bytes into a file fail (as on a full disk) until the end of the scope.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &old_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of ending the program
        rlimit lowered = old_;
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, signal_);
    }

private:
    rlimit old_ = {};
    void (*signal_)(int) = SIG_DFL;
};

// A write that fails (here: every write past 16 bytes, and only the fourth resource is not in place yet) leaves the
// old copy as it was and no partial file behind, and sends that resource on to the data folder; when the data
// folder fails too, the run fails.
TEST_F(ResourceExtraction, AFailedWriteRemovesThePartialFileAndMovesOn) {
    const Bytes old = {1, 2, 3};
    for (size_t i = 0; i < resources.size(); ++i)
        ASSERT_TRUE(testing::WriteBytes(Join(module.path(), resources[i].fileName), i == 3 ? old : resources[i].bytes));
    const std::string moduleTarget = Join(module.path(), resources[3].fileName);

    TempFolder fullData;
    ASSERT_TRUE(testing::WriteBytes(Join(data.path(), resources[3].fileName), resources[3].bytes));
    bool movedOn = false, failed = true;
    {
        const FileSizeLimit full(16);
        movedOn = ExtractResourcesTo(kType, module.path(), data.path());
        failed = !ExtractResourcesTo(kType, module.path(), fullData.path());
    }
    EXPECT_TRUE(movedOn);
    EXPECT_TRUE(failed);
    EXPECT_EQ(testing::ReadBytes(moduleTarget), old) << "the old copy was damaged";
    EXPECT_EQ(ListFilesEndingWith(module.path().c_str(), "").size(), resources.size()) << "a partial file stays";
    EXPECT_EQ(ListFilesEndingWith(data.path().c_str(), "").size(), 1u);
    EXPECT_TRUE(ListFilesEndingWith(fullData.path().c_str(), "").empty()) << "a partial file stays";
}

// A copy of the wrong size is replaced by a new file, not rewritten in place: whoever reads the old one (here through
// a second name of the same file) keeps reading the old bytes, never a truncated or half-written file.
TEST_F(ResourceExtraction, AWrongSizeCopyIsReplacedNotRewritten) {
    const std::string target = Join(module.path(), resources[0].fileName);
    const std::string reader = Join(module.path(), "held by a reader");
    const Bytes old(300, 0x5A);
    ASSERT_TRUE(testing::WriteBytes(target, old));
    ASSERT_EQ(link(target.c_str(), reader.c_str()), 0);
    ASSERT_TRUE(ExtractResourcesTo(kType, module.path(), data.path()));
    EXPECT_EQ(testing::ReadBytes(target), resources[0].bytes);
    EXPECT_EQ(testing::ReadBytes(reader), old);
}
#endif

}  // namespace
}  // namespace velquor
