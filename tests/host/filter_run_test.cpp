// One filter run over a host record in memory, the dialog answered by a test double: the output equals the engine's
// own render of the opening preset; cancel, failures and host aborts leave the record as the start selector set it;
// records the run cannot work on are refused before anything is made; no thread of the run outlives it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/param_store.h"
#include "engine/render_engine.h"
#include "host/filter_run.h"
#include "host/run_state.h"
#include "platform/file_system.h"
#include "tests/host/filter_run_fixture.h"
#include "tests/textures/texture_fixtures.h"
#include "textures/borrowed_image.h"
#include "textures/texture_library.h"
#include "ui/preview/preview_downscale.h"

#ifndef _WIN32
#include "tests/engine/failing_allocations.h"
#endif

namespace velquor::test {
namespace {

// The dialog: answers at once and notes what the run handed it.
struct DialogDouble {
    int16_t answer = 0;
    int threads = 4;  // the final render runs on this many threads
    int calls = 0;
    float scale = 0;
    int planes = 0;
    int libraryCount = 0;
    size_t planeCapacity = 0;
    bool storeLinked = false;
    const uint8_t* filteredImage = nullptr;

    static int16_t Show(const FilterRunObjects& objects, void* context) {
        DialogDouble& d = *static_cast<DialogDouble*>(context);
        ++d.calls;
        d.scale = objects.store->scale;
        d.planes = objects.store->planes;
        d.libraryCount = objects.library ? objects.library->count() : 0;
        d.planeCapacity = objects.engine->planes().capacity;
        d.storeLinked = objects.store->engine == objects.engine && objects.surfaceSlot && objects.backgroundSlot &&
                        objects.viewerSlot && objects.engine->library == objects.library;
        d.filteredImage = FilteredImage().pixels;
        objects.engine->setThreadCount(d.threads);
        return d.answer;
    }
};

// The host's callbacks, counting what the render reports.
struct HostCallbacks {
    static int aborts, progressCalls, lastDone, lastTotal, abortAfter;
    static bool doneWentBack;
    static void Reset(int abortAfterCalls) {
        aborts = progressCalls = lastDone = lastTotal = 0;
        doneWentBack = false;
        abortAfter = abortAfterCalls;
    }
    static uint8_t Abort() { return ++aborts > abortAfter ? 1 : 0; }
    static void Progress(int32_t done, int32_t total) {
        if (done < lastDone) doneWentBack = true;
        ++progressCalls;
        lastDone = done;
        lastTotal = total;
    }
};
int HostCallbacks::aborts, HostCallbacks::progressCalls, HostCallbacks::lastDone, HostCallbacks::lastTotal,
    HostCallbacks::abortAfter;
bool HostCallbacks::doneWentBack;

class FilterRun : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef _WIN32
        // The portable build finds textures in the user's data folder: a fresh one here, holding the factory library
        // as a first run would leave it.
        const char* saved = std::getenv("XDG_DATA_HOME");
        hadDataHome_ = saved != nullptr;
        if (saved) savedDataHome_ = saved;
        setenv("XDG_DATA_HOME", dataHome_.path().c_str(), 1);
        const std::string folder = dataHome_.path() + "/Corvendale";
        ASSERT_TRUE(CreateFolder(folder.c_str()));
        const testing::Bytes library = testing::ReadBytes(VELQUOR_GENERATED "/Velquor.8tx");
        ASSERT_FALSE(library.empty()) << "the native build's factory library";
        ASSERT_TRUE(testing::WriteBytes(folder + "/Velquor.8tx", library));
#endif
        g_run.planes = 0;
    }
    void TearDown() override {
#ifndef _WIN32
        if (hadDataHome_)
            setenv("XDG_DATA_HOME", savedDataHome_.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
#endif
        g_run.planes = 0;
    }
    // The host's two calls: start, then the run (continue) with the dialog double.
    int16_t Run(TestHost& host, DialogDouble& dialog) {
        const int16_t start = StartSelector(host.record());
        if (start != kResultOk) return start;
        return RunFilter(host.record(), g_run.planes, DialogDouble::Show, &dialog);
    }

private:
    testing::TempFolder dataHome_;
    bool hadDataHome_ = false;
    std::string savedDataHome_;
};

std::string Describe(const HostPicture& p) {
    return std::to_string(p.width) + "x" + std::to_string(p.height) + ", " + std::to_string(p.planes) +
           " planes, case " + std::to_string(p.filterCase) + (p.mask ? ", mask" : "") +
           (p.outStrideGiven ? "" : ", no output stride");
}

TEST_F(FilterRun, AppliedRunWritesTheEnginesRenderOfTheOpeningPreset) {
    HostPicture wide;  // above 600 pixels: the final render is scaled
    wide.width = 700, wide.height = 40;
    HostPicture transparent;
    transparent.width = 640, transparent.height = 70, transparent.planes = 4, transparent.mask = true;
    transparent.inPadding = 5, transparent.outPadding = 13, transparent.maskPadding = 3;
    HostPicture editable;  // 3 planes in an editable-transparency case: the host delivers 4
    editable.width = 90, editable.height = 45, editable.filterCase = 4, editable.mask = true;
    HostPicture manyPlanes;
    manyPlanes.width = 61, manyPlanes.height = 20, manyPlanes.planes = 7;
    HostPicture sharedStride;  // the output's stride left empty: rows laid out as the input's
    sharedStride.width = 650, sharedStride.height = 33, sharedStride.inPadding = 7, sharedStride.outStrideGiven = false;
    HostPicture dot, column, row;
    dot.width = 1, dot.height = 1;
    column.width = 1, column.height = 1200, column.mask = true;
    row.width = 1200, row.height = 1;

    for (const HostPicture& picture : {wide, transparent, editable, manyPlanes, sharedStride, dot, column, row}) {
        SCOPED_TRACE(Describe(picture));
        TestHost host(picture);
        DialogDouble dialog;
        ASSERT_EQ(Run(host, dialog), kResultOk);
        EXPECT_EQ(dialog.calls, 1);
        EXPECT_TRUE(host.rectanglesCleared());
        EXPECT_TRUE(host.paddingUntouched());
        EXPECT_EQ(dialog.planes, host.deliveredPlanes());
        EXPECT_EQ(dialog.scale, PreviewScaleFor(picture.width, picture.height));
        EXPECT_GE(dialog.planeCapacity, size_t(picture.width) * size_t(picture.height));
        EXPECT_TRUE(dialog.storeLinked);
        EXPECT_EQ(dialog.filteredImage, host.input.data()) << "the \"Input Image\" pattern shows the host's picture";
        EXPECT_GT(dialog.libraryCount, 2) << "the factory textures are in the library";
        EXPECT_EQ(host.outputPixels(), DirectRender(host, host.deliveredPlanes()));
    }
    EXPECT_EQ(FilteredImage().pixels, nullptr) << "the run unpublished the picture";
}

// A run that may show no window and has no settings of an earlier run (a silent batch step with nothing recorded)
// renders the default preset, as the dialog would have opened on it, without calling the dialog.
TEST_F(FilterRun, WithoutADialogOrRememberedSettingsTheDefaultPresetIsRendered) {
    HostPicture picture;
    picture.width = 90, picture.height = 45;
    TestHost host(picture);
    DialogDouble dialog;
    ASSERT_EQ(StartSelector(host.record()), kResultOk);
    RunChoice choice;
    choice.showDialog = false;
    ASSERT_EQ(RunFilter(host.record(), g_run.planes, DialogDouble::Show, &dialog, choice), kResultOk);
    EXPECT_EQ(dialog.calls, 0) << "a window was shown";
    EXPECT_TRUE(host.rectanglesCleared());
    EXPECT_EQ(host.outputPixels(), DirectRender(host, host.deliveredPlanes()));
}

// Documents above 30,000 pixels a side reach the filter through the big-document record's 32-bit fields: the run
// tells the host that it uses them, asks for the whole image there and renders what the engine renders. Where every
// value fits the 16-bit fields, they say the same; where one does not, they are left as the host wrote them.
TEST_F(FilterRun, BigDocumentsGoThroughThe32BitFields) {
    HostPicture wide, tall, small;
    wide.width = 40000, wide.height = 6, wide.bigDocument = true;
    tall.width = 3, tall.height = 33000, tall.planes = 4, tall.mask = true, tall.bigDocument = true;
    small.width = 300, small.height = 20, small.bigDocument = true;
    for (const HostPicture& picture : {wide, tall, small}) {
        SCOPED_TRACE(Describe(picture));
        TestHost host(picture);
        FilterRecord* r = host.record();
        const Rect16 marker = {1, 2, 3, 4};
        r->inRect = r->outRect = r->maskRect = marker;
        ASSERT_EQ(StartSelector(r), kResultOk);
        EXPECT_EQ(host.big.pluginUsing32BitCoordinates, 1);
        EXPECT_TRUE(host.rectanglesRequestWholeImage());
        const bool fits = picture.width <= 32767 && picture.height <= 32767;
        EXPECT_EQ(r->inRect.bottom, fits ? picture.height : marker.bottom);
        EXPECT_EQ(r->outRect.right, fits ? picture.width : marker.right);

        DialogDouble dialog;
        ASSERT_EQ(RunFilter(r, g_run.planes, DialogDouble::Show, &dialog), kResultOk);
        EXPECT_EQ(dialog.scale, PreviewScaleFor(picture.width, picture.height));
        EXPECT_TRUE(host.rectanglesCleared());
        EXPECT_TRUE(host.paddingUntouched());
        EXPECT_EQ(host.outputPixels(), DirectRender(host, host.deliveredPlanes()));
    }
}

// The 16-bit fields of a big document say nothing the run trusts: a host that gave less than the image says so in
// the 32-bit rectangles, and only there.
TEST_F(FilterRun, ABigDocumentThatGivesLessIsRefused) {
    HostPicture picture;
    picture.width = 40000, picture.height = 4, picture.bigDocument = true;
    TestHost host(picture);
    FilterRecord* r = host.record();
    ASSERT_EQ(StartSelector(r), kResultOk);
    host.big.inRect32.right = 39999;
    DialogDouble dialog;
    EXPECT_EQ(RunFilter(r, g_run.planes, DialogDouble::Show, &dialog), kResultOutOfMemory);
    EXPECT_EQ(dialog.calls, 0);
    EXPECT_TRUE(host.outputUntouched());
}

TEST_F(FilterRun, ScaleGrowsWithTheLargerSide) {
    const struct {
        int width, height;
        float scale;
    } cases[] = {{1200, 8, 2.0f}, {500, 300, 1.0f}, {8, 1500, 2.5f}, {700, 40, float(700.0 / 600.0)}};
    for (const auto& c : cases) {
        HostPicture picture;
        picture.width = c.width, picture.height = c.height;
        TestHost host(picture);
        DialogDouble dialog;
        dialog.answer = kResultUserCancelled;  // the scale is set before the dialog; no render needed
        EXPECT_EQ(Run(host, dialog), kResultUserCancelled);
        EXPECT_EQ(dialog.scale, c.scale) << c.width << "x" << c.height;
    }
}

TEST_F(FilterRun, ADialogThatDoesNotApplyLeavesTheRecordAndTheOutputAlone) {
    for (int16_t answer : {kResultUserCancelled, kResultOutOfMemory}) {
        HostPicture picture;
        picture.width = 80, picture.height = 50, picture.mask = true;
        TestHost host(picture);
        DialogDouble dialog;
        dialog.answer = answer;
        EXPECT_EQ(Run(host, dialog), answer);
        EXPECT_EQ(dialog.calls, 1);
        EXPECT_TRUE(host.rectanglesRequestWholeImage()) << answer;
        EXPECT_TRUE(host.outputUntouched()) << answer;
    }
}

TEST_F(FilterRun, HostCallbacksSeeProgressAndCanAbort) {
    HostPicture picture;
    picture.width = 120, picture.height = 100;
    {
        TestHost host(picture);
        host.record()->abortProc = HostCallbacks::Abort;
        host.record()->progressProc = HostCallbacks::Progress;
        HostCallbacks::Reset(1 << 30);
        DialogDouble dialog;
        ASSERT_EQ(Run(host, dialog), kResultOk);
        EXPECT_GT(HostCallbacks::progressCalls, 0);
        EXPECT_EQ(HostCallbacks::aborts, HostCallbacks::progressCalls);
        EXPECT_FALSE(HostCallbacks::doneWentBack);
        EXPECT_EQ(HostCallbacks::lastTotal, picture.height);
        EXPECT_LE(HostCallbacks::lastDone, picture.height);
        EXPECT_TRUE(host.rectanglesCleared());
    }
    {
        TestHost host(picture);
        host.record()->abortProc = HostCallbacks::Abort;
        host.record()->progressProc = HostCallbacks::Progress;
        HostCallbacks::Reset(2);  // the third test says stop
        DialogDouble dialog;
        EXPECT_EQ(Run(host, dialog), kResultUserCancelled);
        EXPECT_EQ(HostCallbacks::aborts, 3);
        EXPECT_EQ(HostCallbacks::progressCalls, 2) << "no report after the abort";
        EXPECT_TRUE(host.rectanglesRequestWholeImage());
    }
}

TEST_F(FilterRun, RecordsTheRunCannotWorkOnAreRefusedBeforeAnythingIsMade) {
    struct Case {
        const char* what;
        void (*spoil)(FilterRecord&);
        int16_t expected;
    };
    const Case cases[] = {
        {"no input", [](FilterRecord& r) { r.inData = nullptr; }, kResultOutOfMemory},
        {"no output", [](FilterRecord& r) { r.outData = nullptr; }, kResultOutOfMemory},
        {"a mask without its buffer", [](FilterRecord& r) { r.maskData = nullptr; }, kResultOutOfMemory},
        {"no width", [](FilterRecord& r) { r.imageSize.h = 0; }, kResultOutOfMemory},
        {"no height", [](FilterRecord& r) { r.imageSize.v = 0; }, kResultOutOfMemory},
        {"negative width", [](FilterRecord& r) { r.imageSize.h = -40; }, kResultOutOfMemory},
        {"negative height", [](FilterRecord& r) { r.imageSize.v = -3; }, kResultOutOfMemory},
        {"input rows shorter than the image", [](FilterRecord& r) { r.inRowBytes -= 1; }, kResultOutOfMemory},
        {"output rows shorter than the image", [](FilterRecord& r) { r.outRowBytes = 12; }, kResultOutOfMemory},
        {"negative input stride", [](FilterRecord& r) { r.inRowBytes = -r.inRowBytes; }, kResultOutOfMemory},
        {"mask rows shorter than the image", [](FilterRecord& r) { r.maskRowBytes = 5; }, kResultOutOfMemory},
    };
    for (const Case& c : cases) {
        HostPicture picture;
        picture.width = 40, picture.height = 30, picture.mask = true;
        TestHost host(picture);
        ASSERT_EQ(StartSelector(host.record()), kResultOk);
        const std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(host.record()),
                                          reinterpret_cast<uint8_t*>(host.record()) + kHostFilterRecordBytes);
        c.spoil(*host.record());
        DialogDouble dialog;
        EXPECT_EQ(RunFilter(host.record(), g_run.planes, DialogDouble::Show, &dialog), c.expected) << c.what;
        EXPECT_EQ(dialog.calls, 0) << c.what;
        EXPECT_TRUE(host.outputUntouched()) << c.what;
        c.spoil(*reinterpret_cast<FilterRecord*>(const_cast<uint8_t*>(before.data())));
        EXPECT_EQ(0, std::memcmp(before.data(), host.record(), kHostFilterRecordBytes)) << c.what << ": record changed";
    }
    DialogDouble dialog;
    EXPECT_EQ(RunFilter(nullptr, 3, DialogDouble::Show, &dialog), kResultOutOfMemory) << "no record";
    EXPECT_EQ(dialog.calls, 0);
}

TEST_F(FilterRun, WithoutAcceptedPlanesTheRunIsRefused) {
    for (int offered : {0, 1, 2}) {
        HostPicture picture;
        picture.width = 20, picture.height = 20, picture.planes = offered;
        TestHost host(picture);
        DialogDouble dialog;
        EXPECT_EQ(StartSelector(host.record()), kResultBadPlanes) << offered;
        EXPECT_EQ(RunFilter(host.record(), g_run.planes, DialogDouble::Show, &dialog), kResultBadPlanes) << offered;
        EXPECT_EQ(dialog.calls, 0);
        EXPECT_TRUE(host.outputUntouched());
    }
    // A refused start after an accepted one leaves no planes behind for the next continue call.
    HostPicture good;
    good.width = 20, good.height = 20;
    TestHost accepted(good);
    ASSERT_EQ(StartSelector(accepted.record()), kResultOk);
    accepted.record()->planes = 2;
    EXPECT_EQ(StartSelector(accepted.record()), kResultBadPlanes);
    EXPECT_EQ(g_run.planes, 0);
}

TEST_F(FilterRun, NoThreadOfTheRunOutlivesIt) {
    HostPicture picture;
    picture.width = 200, picture.height = 150, picture.mask = true;
    const int before = ThreadCount();
    ASSERT_GT(before, 0);
    for (int round = 0; round < 2; ++round) {
        TestHost host(picture);
        DialogDouble dialog;
        dialog.threads = 4;
        ASSERT_EQ(Run(host, dialog), kResultOk);
        EXPECT_EQ(ThreadCount(), before) << "round " << round;
    }
}

TEST_F(FilterRun, RunsAgainWithTheSameResult) {
    HostPicture picture;
    picture.width = 300, picture.height = 64, picture.planes = 4, picture.mask = true;
    TestHost first(picture), second(picture);
    DialogDouble dialog;
    ASSERT_EQ(Run(first, dialog), kResultOk);
    ASSERT_EQ(Run(second, dialog), kResultOk);
    EXPECT_EQ(first.outputPixels(), second.outputPixels());
}

#ifndef _WIN32
// Work planes that cannot be allocated end the run before the dialog, with nothing written; the next run works.
TEST_F(FilterRun, WorkPlanesThatCannotBeAllocatedGiveOutOfMemoryBeforeTheDialog) {
    HostPicture picture;
    picture.width = 600, picture.height = 400, picture.mask = true;
    {
        TestHost host(picture);
        DialogDouble dialog;
        FailingAllocations noPlanes(size_t(picture.width) * picture.height);
        EXPECT_EQ(Run(host, dialog), kResultOutOfMemory);
        EXPECT_GT(noPlanes.refused(), 0u);
        EXPECT_EQ(dialog.calls, 0);
        EXPECT_TRUE(host.outputUntouched());
        EXPECT_TRUE(host.rectanglesRequestWholeImage());
    }
    TestHost host(picture);
    DialogDouble dialog;
    EXPECT_EQ(Run(host, dialog), kResultOk);
}
#endif

}  // namespace
}  // namespace velquor::test
