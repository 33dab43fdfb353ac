// Whole filter runs through the entry point of a loaded module, as a host makes them: start, continue, and the
// module unloaded and loaded again between runs. The runs use the test copy of the module, whose dialog answers
// without a window (a test selector sets the answer); it carries the same resources as the shipped module. The
// shipped module is run only where it refuses the record before any dialog would open.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/filter_record.h"
#include "tests/host/filter_run_fixture.h"
#include "textures/resource_extraction.h"
#include "textures/texture_library.h"

#if defined(VELQUOR_ENTRY_FAULTS_MODULE) && defined(VELQUOR_WIN64_MODULE)
namespace velquor::test {
namespace {

typedef void (*EntryPoint)(short selector, void* record, intptr_t* data, short* result);

// The test copy's selectors (host/plugin_entry.cpp).
constexpr short kSelectorSetDialogAnswer = 0x7F03, kSelectorLastDialogOwner = 0x7F04, kSelectorDialogsShown = 0x7F05;

class Module {
public:
    explicit Module(const char* path) {
        module_ = LoadLibraryA(path);
        if (module_)
            entry_ = reinterpret_cast<EntryPoint>(reinterpret_cast<void*>(GetProcAddress(module_, "ENTRYPOINT")));
    }
    ~Module() { unload(); }
    void unload() {
        if (module_) FreeLibrary(module_);
        module_ = nullptr;
        entry_ = nullptr;
    }
    bool loaded() const { return entry_ != nullptr; }
    short call(short selector, void* record, intptr_t data = 0) {
        short result = 12345;
        entry_(selector, record, &data, &result);
        return result;
    }
    intptr_t callForData(short selector) {
        intptr_t data = 0;
        short result = 12345;
        entry_(selector, nullptr, &data, &result);
        return data;
    }
    // start, then continue; the continue's result, or the start's when it refused.
    short run(TestHost& host) {
        const short start = call(kSelectorStart, host.record());
        return start != kResultOk ? start : call(kSelectorContinue, host.record());
    }

private:
    HMODULE module_ = nullptr;
    EntryPoint entry_ = nullptr;
};

HostPicture Picture() {
    HostPicture picture;
    picture.width = 620, picture.height = 40, picture.mask = true, picture.outPadding = 6;
    return picture;
}

TEST(ModuleRun, LoadRunUnloadAndRunAgain) {
    std::vector<uint8_t> first;
    const int threadsBefore = ThreadCount();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Module module(VELQUOR_ENTRY_FAULTS_MODULE);
        ASSERT_TRUE(module.loaded()) << VELQUOR_ENTRY_FAULTS_MODULE;
        TestHost host(Picture());
        const int threadsLoaded = ThreadCount();
        ASSERT_EQ(module.run(host), kResultOk);
        EXPECT_EQ(ThreadCount(), threadsLoaded) << "a thread of the run outlived the continue call";
        EXPECT_TRUE(host.rectanglesCleared());
        EXPECT_TRUE(host.paddingUntouched());
        if (round == 0)
            first = host.outputPixels();
        else
            EXPECT_EQ(host.outputPixels(), first);
        module.unload();
        EXPECT_EQ(ThreadCount(), threadsBefore);
    }
    // The module renders what the engine renders here, with the same factory library beside this program.
    ExtractResources(kTextureLibraryResourceType);
    TestHost host(Picture());
    EXPECT_EQ(first, DirectRender(host, 3));
}

TEST(ModuleRun, CancelAndOwnerThroughTheEntryPoint) {
    Module module(VELQUOR_ENTRY_FAULTS_MODULE);
    ASSERT_TRUE(module.loaded());
    PlatformData platform = {reinterpret_cast<void*>(0x4321)};
    {
        TestHost host(Picture());
        host.record()->platformData = &platform;
        ASSERT_EQ(module.call(kSelectorSetDialogAnswer, nullptr, kResultUserCancelled), kResultOk);
        EXPECT_EQ(module.run(host), kResultUserCancelled);
        EXPECT_EQ(module.callForData(kSelectorLastDialogOwner), intptr_t(0x4321));
        EXPECT_TRUE(host.rectanglesRequestWholeImage());
        EXPECT_TRUE(host.outputUntouched());
    }
    {
        TestHost host(Picture());  // no platform record: no owner
        ASSERT_EQ(module.call(kSelectorSetDialogAnswer, nullptr, kResultOk), kResultOk);
        EXPECT_EQ(module.run(host), kResultOk);
        EXPECT_EQ(module.callForData(kSelectorLastDialogOwner), intptr_t(0));
    }
}

// A run that ends early (a start that refuses the record, a cancelled dialog: the host calls no finish) leaves
// nothing to the next run. The module stays loaded, as editors keep it, and the host keeps the `parameters` handle
// the module left (no handle procedures: a block of the global allocator).
TEST(ModuleRun, ARunThatEndsEarlyLeavesNothingToTheNext) {
    Module module(VELQUOR_ENTRY_FAULTS_MODULE);
    ASSERT_TRUE(module.loaded());
    void* kept = nullptr;
    // One run as the host makes it: the parameters selector for a menu run, start, continue, finish when the run
    // got that far; the number of dialogs it showed.
    auto run = [&](bool menu, int planes, short answer, short expected) {
        HostPicture picture = Picture();
        picture.planes = planes;
        TestHost host(picture);
        host.record()->parameters = kept;
        module.call(kSelectorSetDialogAnswer, nullptr, answer);
        const intptr_t before = module.callForData(kSelectorDialogsShown);
        if (menu) EXPECT_EQ(module.call(kSelectorParameters, host.record()), kResultOk);
        const short result = module.run(host);
        EXPECT_EQ(result, expected);
        if (result == kResultOk) EXPECT_EQ(module.call(kSelectorFinish, host.record()), kResultOk);
        kept = host.record()->parameters;
        return module.callForData(kSelectorDialogsShown) - before;
    };
    EXPECT_EQ(run(true, 3, kResultOk, kResultOk), 1) << "a menu run shows the dialog";
    ASSERT_NE(kept, nullptr) << "the applied settings are left in the handle";
    EXPECT_EQ(run(false, 3, kResultOk, kResultOk), 0) << "a repeat renders the kept settings";
    EXPECT_EQ(run(true, 2, kResultOk, kResultBadPlanes), 0) << "a menu run whose start refuses the record";
    EXPECT_EQ(run(false, 3, kResultOk, kResultOk), 0) << "a repeat after a menu run that failed in start";
    EXPECT_EQ(run(true, 3, kResultUserCancelled, kResultUserCancelled), 1) << "a cancelled menu run";
    EXPECT_EQ(run(false, 3, kResultOk, kResultOk), 0) << "a repeat after a cancelled menu run";
    EXPECT_EQ(run(false, 2, kResultOk, kResultBadPlanes), 0) << "a repeat whose start refuses the record";
    EXPECT_EQ(run(true, 3, kResultOk, kResultOk), 1) << "a menu run after a failed repeat";
    if (kept) GlobalFree(static_cast<HGLOBAL>(kept));
}

TEST(ModuleRun, TheShippedModuleRefusesRecordsItCannotWorkOn) {
    Module module(VELQUOR_WIN64_MODULE);
    ASSERT_TRUE(module.loaded());
    {
        TestHost host(Picture());
        host.record()->outData = nullptr;
        EXPECT_EQ(module.run(host), kResultOutOfMemory);
        EXPECT_TRUE(host.rectanglesRequestWholeImage());
    }
    {
        HostPicture picture = Picture();
        picture.planes = 2;
        TestHost host(picture);
        EXPECT_EQ(module.call(kSelectorStart, host.record()), kResultBadPlanes);
        EXPECT_EQ(module.call(kSelectorContinue, host.record()), kResultBadPlanes);
        EXPECT_TRUE(host.outputUntouched());
    }
    EXPECT_EQ(module.call(kSelectorContinue, nullptr), kResultBadPlanes) << "no record, after a refused start";
}

}  // namespace
}  // namespace velquor::test
#endif
