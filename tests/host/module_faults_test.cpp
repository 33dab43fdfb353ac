// No exception leaves the module: a test copy of it (built with VELQUOR_ENTRY_FAULTS) has selectors whose work fails
// inside, and its entry point must answer them with a result code, as it answers the host's own selectors.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/filter_record.h"

#if defined(VELQUOR_ENTRY_FAULTS_MODULE) && defined(VELQUOR_WIN64_MODULE)
namespace velquor {
namespace {

typedef void (*EntryPoint)(short selector, void* record, intptr_t* data, short* result);

// The test selectors of the fault copy (host/plugin_entry.cpp).
constexpr short kSelectorFailAllocation = 0x7F01, kSelectorFailOther = 0x7F02;

// A loaded module and a host record for its entry point.
class LoadedModule {
public:
    explicit LoadedModule(const char* path) : memory_(kHostFilterRecordBytes, 0) {
        module_ = LoadLibraryA(path);
        if (module_)
            entry_ = reinterpret_cast<EntryPoint>(reinterpret_cast<void*>(GetProcAddress(module_, "ENTRYPOINT")));
        record()->planes = 3;
        record()->imageSize = {80, 120};
    }
    ~LoadedModule() {
        if (module_) FreeLibrary(module_);
    }
    bool loaded() const { return entry_ != nullptr; }
    FilterRecord* record() { return reinterpret_cast<FilterRecord*>(memory_.data()); }
    short call(short selector) {
        intptr_t data = 0;
        short result = 12345;
        entry_(selector, record(), &data, &result);
        return result;
    }

private:
    HMODULE module_ = nullptr;
    EntryPoint entry_ = nullptr;
    std::vector<uint8_t> memory_;
};

TEST(ModuleFaults, AFailureInsideACallBecomesMinus108) {
    LoadedModule faults(VELQUOR_ENTRY_FAULTS_MODULE);
    ASSERT_TRUE(faults.loaded()) << VELQUOR_ENTRY_FAULTS_MODULE;
    for (int round = 0; round < 2; ++round) {  // and the module goes on answering
        EXPECT_EQ(faults.call(kSelectorFailAllocation), kResultOutOfMemory);
        EXPECT_EQ(faults.call(kSelectorFailOther), kResultOutOfMemory);
        EXPECT_EQ(faults.call(kSelectorStart), kResultOk);
        EXPECT_EQ(faults.record()->inRect.right, 120);
    }
}

TEST(ModuleFaults, TheShippedModuleHasNoTestSelectors) {
    LoadedModule shipped(VELQUOR_WIN64_MODULE);
    ASSERT_TRUE(shipped.loaded()) << VELQUOR_WIN64_MODULE;
    EXPECT_EQ(shipped.call(kSelectorFailAllocation), kResultOk);
    EXPECT_EQ(shipped.call(kSelectorFailOther), kResultOk);
}

}  // namespace
}  // namespace velquor
#endif
