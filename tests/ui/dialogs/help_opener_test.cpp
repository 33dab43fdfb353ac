// Opening the manual and the maker's page: the manual is written out first and exactly the copy that was written or
// found is opened, never another file of that name; the shell is replaced by a recorder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/module_resources.h"
#include "platform/shell_open.h"
#include "tests/textures/texture_fixtures.h"
#include "ui/dialogs/help_opener.h"
#include "ui/dialogs/product_info.h"

namespace velquor {
namespace {

using testing::Bytes;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

class RecordingShell : public ShellOpener {
public:
    std::vector<std::string> opened;
    std::vector<OwnerWindow> owners;
    bool succeed = true;
    RecordingShell() { SetSystemShellOpener(this); }
    ~RecordingShell() override { SetSystemShellOpener(nullptr); }
    bool open(OwnerWindow owner, const char* target) override {
        opened.push_back(target);
        owners.push_back(owner);
        return succeed;
    }
};

Bytes Manual() {
    ResourceBytes r;
    EXPECT_TRUE(FindModuleResource(kHelpResourceType, "VELQUOR.CHM", r));
    return Bytes(r.data, r.data + r.size);
}

TEST(HelpOpener, OpensTheCopyThatWasWrittenOrFound) {
    const Bytes manual = Manual();
    ASSERT_GT(manual.size(), 1000u);
    const Bytes stale = {'o', 'l', 'd'};
    const struct {
        const char* what;
        bool moduleUsable;   // the module folder exists (else it is a missing folder)
        bool moduleStale;    // a short old Velquor.chm lies in the module folder
        bool dataStale;      // a short old Velquor.chm lies in the data folder
        char opened;         // 'm' module folder's copy, 'd' data folder's copy
    } cases[] = {
        {"fresh module folder", true, false, false, 'm'},
        {"old copy in the module folder is replaced and opened", true, true, false, 'm'},
        {"another file of the name in the data folder is not opened", true, false, true, 'm'},
        {"module folder unusable: the data folder's copy", false, false, false, 'd'},
        {"module folder unusable: an old data copy is replaced", false, false, true, 'd'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder module, data;
        const std::string moduleFolder = c.moduleUsable ? module.path() : module.file("missing");
        if (c.moduleStale) ASSERT_TRUE(WriteBytes(module.file("Velquor.chm"), stale));
        if (c.dataStale) ASSERT_TRUE(WriteBytes(data.file("Velquor.chm"), stale));
        RecordingShell shell;
        EXPECT_TRUE(OpenHelpFrom(moduleFolder, data.path(), 1234));
        const std::string expected = (c.opened == 'm' ? module : data).file("Velquor.chm");
        ASSERT_EQ(shell.opened.size(), 1u);
        EXPECT_EQ(shell.opened[0], expected);
        EXPECT_EQ(shell.owners[0], 1234u);
        EXPECT_TRUE(ReadBytes(expected) == manual);
        if (c.opened == 'm' && c.dataStale) {
            EXPECT_TRUE(ReadBytes(data.file("Velquor.chm")) == stale);
        }
    }
}

TEST(HelpOpener, NothingOpensWithoutAWrittenCopyAndAFailureTriesNoOtherFile) {
    TempFolder data;
    RecordingShell shell;
    // No folder at all: no target at the root of a drive or in the current folder.
    EXPECT_FALSE(OpenHelpFrom("", "", 0));
    EXPECT_FALSE(OpenHelpFrom(data.file("missing"), data.file("missing too"), 0));
    EXPECT_TRUE(shell.opened.empty());

    // The shell refuses the written copy: reported, and no second file is tried.
    ASSERT_TRUE(WriteBytes(data.file("Velquor.chm"), Bytes{'x'}));
    TempFolder module;
    shell.succeed = false;
    EXPECT_FALSE(OpenHelpFrom(module.path(), data.path(), 0));
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0], module.file("Velquor.chm"));
}

TEST(HelpOpener, MakerPageOpensTheSiteOfTheLinkLabel) {
    RecordingShell shell;
    EXPECT_TRUE(OpenMakerPage(77));
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0], "http://www.corvendale.example/");
    EXPECT_EQ(shell.owners[0], 77u);
    EXPECT_EQ(MakerPageAddress(), std::string("http://") + kMakerWebAddress + "/");
}

}  // namespace
}  // namespace velquor
