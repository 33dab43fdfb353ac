// Loads the built plug-in module as a host does and talks to its entry point.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/filter_record.h"

#ifdef VELQUOR_WIN64_MODULE
namespace velquor {
namespace {

// Signature of the exported entry point: a selector, the host record, a data slot and a result
// that the entry point writes through the last pointer.
typedef void (*EntryPoint)(short selector, void* record, intptr_t* data, short* result);

// Each test gets a freshly loaded module and a zeroed record. TearDown checks module_ because a
// failed ASSERT in SetUp leaves it null.
class ModuleEntry : public ::testing::Test {
protected:
    void SetUp() override {
        module_ = LoadLibraryA(VELQUOR_WIN64_MODULE);
        ASSERT_NE(module_, nullptr) << "cannot load " << VELQUOR_WIN64_MODULE << ", error " << GetLastError();
        entry_ = reinterpret_cast<EntryPoint>(reinterpret_cast<void*>(GetProcAddress(module_, "ENTRYPOINT")));
        ASSERT_NE(entry_, nullptr);
        memory_.assign(kHostFilterRecordBytes, 0);
        // The record lives inside the byte vector, so a test can compare all of the host memory
        // byte for byte before and after calls.
        record_ = reinterpret_cast<FilterRecord*>(memory_.data());
    }
    void TearDown() override {
        if (module_) FreeLibrary(module_);
    }

    short call(short selector) {
        intptr_t data = 0;
        // Preset to 12345, so an entry point that never writes the result fails the comparison
        // instead of matching by chance.
        short result = 12345;
        entry_(selector, record_, &data, &result);
        return result;
    }

    HMODULE module_ = nullptr;
    EntryPoint entry_ = nullptr;
    std::vector<uint8_t> memory_;
    FilterRecord* record_ = nullptr;
};

TEST_F(ModuleEntry, SelectorsThatDoNothingReturnZeroAndTouchNothing) {
    record_->planes = 3;
    record_->imageSize = {80, 120};
    // This snapshot is compared after the loop to show that none of the four selectors wrote
    // anywhere in the record.
    const std::vector<uint8_t> before = memory_;
    for (short selector : {kSelectorAbout, kSelectorParameters, kSelectorPrepare, kSelectorFinish})
        EXPECT_EQ(call(selector), kResultOk) << selector;
    EXPECT_EQ(memory_, before);
}

TEST_F(ModuleEntry, StartRequestsTheWholeImageOrRefusesTooFewPlanes) {
    record_->planes = 3;
    record_->filterCase = 4;  // editable transparency: the host adds a transparency plane
    record_->imageSize = {80, 120};
    record_->haveMask = 1;
    ASSERT_EQ(call(kSelectorStart), kResultOk);
    // The expectations map imageSize {80, 120} to inRect.bottom 80 and inRect.right 120, so the
    // first field is the row count and the second the column count.
    EXPECT_EQ(record_->inRect.bottom, 80);
    EXPECT_EQ(record_->inRect.right, 120);
    EXPECT_EQ(record_->maskRect.right, 120);
    EXPECT_EQ(record_->inHiPlane, 3);

    // The same record is used again with one plane fewer, and start must refuse it.
    record_->planes = 2;
    EXPECT_EQ(call(kSelectorStart), kResultBadPlanes);
}

}  // namespace
}  // namespace velquor
#endif
