// The preview panel (events, downscaled copy, display pixels, meter) and the progress strip.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/file_registry.h"
#include "engine/render_engine.h"
#include "host/filter_record.h"
#include "host/host_binding.h"
#include "tests/ui/skin_test_window.h"
#include "platform/tick_count.h"
#include "ui/preview/preview_downscale.h"
#include "ui/preview/preview_panel.h"
#include "ui/skin/progress_strip.h"
#include "ui/skin/skin_catalog.h"
#include "ui/skin/skin_control.h"
#include "ui/skin/skin_draw.h"

namespace velquor {
namespace {

using testing::At;
using testing::SkinTestWindow;

// A host image of the given size and planes, every pixel the same.
struct FakeImage {
    // A zeroed buffer of the host record's size, read as a FilterRecord through host().
    std::vector<uint8_t> record = std::vector<uint8_t>(kHostFilterRecordBytes, 0);
    std::vector<uint8_t> in, out;
    FakeImage(int width, int height, int planes, const uint8_t pixel[4]) {
        in.resize(size_t(width) * height * planes);
        out.resize(in.size());
        // Fills pixel by pixel, repeating the given bytes across the planes; with 3 planes the
        // fourth byte is never used.
        for (size_t i = 0; i < in.size(); ++i) in[i] = pixel[i % planes];
        FilterRecord* r = host();
        // The size is stored as height then width in 16-bit fields, so neither side may exceed
        // 32767.
        r->imageSize = {int16_t(height), int16_t(width)};
        r->planes = int16_t(planes);
        r->inData = in.data();
        r->outData = out.data();
        // Rows are packed with no padding, width * planes bytes for both input and output.
        r->inRowBytes = r->outRowBytes = width * planes;
    }
    FilterRecord* host() { return reinterpret_cast<FilterRecord*>(record.data()); }
};

struct PanelFixture {
    FileRegistry registry;
    ParamStore store;
    FakeImage image;
    std::unique_ptr<HostBinding> binding;
    SkinTestWindow* window = nullptr;
    PreviewPanel* panel = nullptr;
    PanelFixture(int width, int height, int planes, const uint8_t pixel[4], RECT rect = RECT{10, 10, 310, 310})
        : image(width, height, planes, pixel) {
        // The registry is installed before any window exists and removed in the destructor only
        // after the window is gone.
        SetSystemRegistry(&registry);
        binding.reset(new HostBinding(store, image.host(), planes));
        // Set before the panel is built; at 1200 x 800 the panel tests expect a 600 x 400 picture
        // from it.
        store.scale = PreviewScaleFor(width, height);
        window = new SkinTestWindow(&store);
        // The panel at 10,10-310,310 with its meter rectangle and command code 2001; the mouse
        // test expects the codes 2001 to 2004 from it.
        panel = new PreviewPanel(&window->context, rect, RECT{5, 425, 35, 440}, 2001);
    }
    ~PanelFixture() {
        // The panel is not deleted here; DestructorClearsTheStoreLink takes it out of
        // context.controls before deleting it by hand.
        delete window;
        SetSystemRegistry(nullptr);
    }
    // Reads the panel's own bitmap, so (0, 0) is the panel's corner, not the dialog's.
    COLORREF Shown(int x, int y) const { return GetPixel(panel->memDc, x, y); }
};

// The shown colour comes out as RGB(90, 120, 150), so the first byte is red.
const uint8_t kGreyish[4] = {90, 120, 150, 255};

TEST(SkinPreviewPanel, MouseEventsRelativeToTheCorner) {
    PanelFixture f(200, 200, 3, kGreyish);
    PreviewPanel* p = f.panel;
    EXPECT_EQ(p->enabled, 0);  // the dialog enables it once it is in place
    SkinTestWindow& w = *f.window;
    struct Case {
        UINT message;
        int x, y;
        int consumed;
        // A left press is consumed without a command and the release posts 2001; a right press
        // posts 2002; moves report 2003 inside and 2004 outside without being consumed, and (310,
        // 310), on the right and bottom edge, still counts as inside.
        int code;  // 0: nothing posted
    } cases[] = {
        {WM_MOUSEMOVE, 60, 40, 0, 2003},   {WM_LBUTTONDOWN, 60, 40, 1, 0}, {WM_LBUTTONUP, 60, 40, 1, 2001},
        {WM_RBUTTONDOWN, 60, 40, 1, 2002}, {WM_RBUTTONUP, 60, 40, 1, 0},   {WM_LBUTTONDBLCLK, 60, 40, 1, 0},
        {WM_MOUSEMOVE, 400, 40, 0, 2004},  {WM_LBUTTONUP, 400, 40, 0, 2004}, {WM_MOUSEMOVE, 310, 310, 0, 2003},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p->HandleMouse(w.window, c.message, 0, At(c.x, c.y)), c.consumed) << c.message;
        auto commands = w.TakeCommands();
        if (!c.code) {
            EXPECT_TRUE(commands.empty()) << c.message;
            continue;
        }
        ASSERT_EQ(commands.size(), 1u) << c.message;
        EXPECT_EQ(commands[0].code, c.code);
        // The point relative to the panel's corner, x in the low word and y in the high word: (60,
        // 40) minus (10, 10) gives (50, 30).
        EXPECT_EQ(commands[0].lParam, LPARAM(uint32_t(At(c.x, c.y)) - ((10u << 16) + 10u)));
    }
}

TEST(SkinPreviewPanel, MovesElsewhereInTheDialogStreamEvent2004) {
    PanelFixture f(200, 200, 3, kGreyish);
    f.panel->enabled = 1;
    f.window->context.paintDc = nullptr;
    // The moves go through the skin's dispatch rather than the panel's handler, at points outside
    // the panel; each one posts its own 2004.
    for (int i = 0; i < 5; ++i) f.window->skin.PreDispatch(f.window->window, WM_MOUSEMOVE, 0, At(400 + i, 400));
    auto commands = f.window->TakeCommands();
    ASSERT_EQ(commands.size(), 5u);
    for (auto& c : commands) EXPECT_EQ(c.code, 2004);
}

TEST(SkinPreviewPanel, WithoutAStoreThePanelFailsQuietly) {
    SkinTestWindow w;
    // The window has no store, so construction sets failed and Redraw leaves the green mark
    // untouched.
    PreviewPanel* p = new PreviewPanel(&w.context, RECT{10, 10, 310, 310}, RECT{}, 2001);
    EXPECT_EQ(p->failed, 1);
    w.Mark(RECT{0, 0, 320, 320}, RGB(0, 255, 0));
    p->Redraw();
    EXPECT_EQ(w.Screen(100, 100), RGB(0, 255, 0));  // never paints
}

TEST(SkinPreviewPanel, SizesFollowTheScaleAndTheRestShowsTheOutsideColour) {
    PanelFixture f(1200, 800, 3, kGreyish, RECT{5, 21, 605, 621});
    PreviewPanel* p = f.panel;
    // The bitmap covers the whole panel; the image is halved to 600 x 400, so rows from 400 down
    // show the outside colour.
    EXPECT_EQ(p->bmpWidth, 600);
    EXPECT_EQ(p->bmpHeight, 600);
    EXPECT_EQ(p->imageCols(), 600);
    EXPECT_EQ(p->imageRows(), 400);
    EXPECT_EQ(f.store.previewPanel, p);
    p->Redraw();  // first paint: copy in, render (here: the copy itself), show
    EXPECT_TRUE(p->primed());
    EXPECT_EQ(f.Shown(300, 200), RGB(90, 120, 150));
    EXPECT_EQ(f.Shown(300, 399), RGB(90, 120, 150));
    // The outside colour's display bytes 203, 217, 227 are in blue-green-red order, hence RGB(227,
    // 217, 203).
    EXPECT_EQ(f.Shown(300, 400), RGB(227, 217, 203));
    EXPECT_EQ(f.Shown(300, 590), RGB(227, 217, 203));
    // The bevel inside the panel's bitmap: black at the very edge, light inside it.
    EXPECT_EQ(f.Shown(0, 100), RGB(0, 0, 0));
    EXPECT_EQ(f.Shown(1, 100), kGrooveLight);
    EXPECT_EQ(f.Shown(598, 300), kGrooveLight);
    EXPECT_EQ(f.Shown(599, 300), RGB(0, 0, 0));
    // A dialog pixel is the panel's corner plus the bitmap coordinate.
    EXPECT_EQ(f.window->Screen(5 + 300, 21 + 200), RGB(90, 120, 150));  // copied to the dialog at the panel corner
}

TEST(SkinPreviewPanel, AtEveryScaleThePreviewFillsThePanelToItsEdges) {
    // Panels whose device width is no multiple of 4 (375 pixels at 120 DPI, 525 at 168) as well as ones that are.
    const COLORREF kStale = RGB(255, 0, 255);
    for (int dpi : {96, 120, 144, 168, 192}) {
        for (int planes : {3, 4}) {
            SCOPED_TRACE(::testing::Message() << dpi << " DPI, " << planes << " planes");
            PanelFixture f(1200, 800, planes, kGreyish);
            // Swapping the context's scale and calling Rescale makes the panel size its bitmap
            // from panelRect converted edge by edge with Px.
            f.window->context.scale = ScreenScale(dpi);
            PreviewPanel* p = f.panel;
            p->Rescale();
            const ScreenScale& s = f.window->context.scale;
            const RECT device = {s.Px(p->panelRect.left), s.Px(p->panelRect.top), s.Px(p->panelRect.right),
                                 s.Px(p->panelRect.bottom)};
            EXPECT_EQ(p->bmpWidth, device.right - device.left);
            EXPECT_EQ(p->bmpHeight, device.bottom - device.top);
            // Magenta marks the whole device rectangle, so any pixel Redraw fails to cover keeps
            // it.
            f.window->Mark(device, kStale);
            p->Redraw();
            // At the larger scales the panel can reach below the test window, whose screen has
            // only kHeight rows to read.
            const int bottom = device.bottom < SkinTestWindow::kHeight ? device.bottom : SkinTestWindow::kHeight;
            for (int y = device.top; y < bottom; ++y)
                for (int x = device.left; x < device.right; ++x)
                    ASSERT_NE(f.window->Screen(x, y), kStale) << x << "," << y;
            // The picture reaches the last columns inside the bevel (2 pixels at 96 DPI).
            EXPECT_EQ(f.Shown(p->bmpWidth - 1 - s.Px(3), 20), RGB(90, 120, 150));
        }
    }
}

TEST(SkinPreviewPanel, SmallImagesShowAtFullSizeInTheCorner) {
    // An image smaller than the panel keeps its own size, 100 x 60, rather than being enlarged.
    PanelFixture f(100, 60, 3, kGreyish);
    EXPECT_EQ(f.panel->imageCols(), 100);
    EXPECT_EQ(f.panel->imageRows(), 60);
    f.panel->Redraw();
    EXPECT_EQ(f.Shown(50, 30), RGB(90, 120, 150));
    // (150, 30) lies right of the image and (50, 100) below it, both in the outside colour.
    EXPECT_EQ(f.Shown(150, 30), RGB(227, 217, 203));
    EXPECT_EQ(f.Shown(50, 100), RGB(227, 217, 203));
}

TEST(SkinPreviewPanel, TransparentImageShowsThePlainCheckerboard) {
    // With alpha 0 the colour bytes play no part; only the checkerboard shows.
    const uint8_t clear[4] = {200, 10, 10, 0};
    PanelFixture f(120, 120, 4, clear);
    f.panel->Redraw();
    EXPECT_EQ(f.Shown(10, 10), RGB(192, 192, 192));  // (i >> 2) & 1 == (j >> 2) & 1: the darker square
    EXPECT_EQ(f.Shown(14, 10), RGB(255, 255, 255));
    EXPECT_EQ(f.Shown(14, 14), RGB(192, 192, 192));
    EXPECT_EQ(f.Shown(18, 13), RGB(255, 255, 255));
}

TEST(SkinPreviewPanel, MeterShowsOnceAfterARenderAndAPlainRepaintClearsIt) {
    PanelFixture f(100, 100, 3, kGreyish);
    f.panel->Redraw();
    // A render start five ticks ago makes the next Redraw show the meter and then reset
    // renderStart to 0.
    f.panel->setRenderStart(TickCount() - 5);
    // The green mark over the meter's rectangle proves the meter's frame was painted over it.
    f.window->Mark(RECT{5, 425, 35, 440}, RGB(0, 255, 0));
    f.panel->Redraw();
    EXPECT_EQ(f.panel->renderStart, 0u);
    EXPECT_NE(f.window->Screen(5, 425), RGB(0, 255, 0));  // the meter's frame was drawn

    f.panel->setRenderStart(TickCount());
    // With no paint DC and the whole window invalid, BeginSkinPaint starts a real paint cycle,
    // which must clear renderStart.
    f.window->context.paintDc = nullptr;
    InvalidateRect(f.window->window, nullptr, FALSE);
    f.window->skin.BeginSkinPaint();
    EXPECT_EQ(f.panel->renderStart, 0u);  // a paint cycle starts without a figure
    f.window->skin.EndSkinPaint();
}

TEST(SkinPreviewPanel, RenderPendingAndConversionFlags) {
    PanelFixture f(100, 100, 3, kGreyish);
    f.panel->Redraw();
    // Set by the first paint's conversion; after clearConverted and requestRender the next Redraw
    // must render and convert again.
    EXPECT_EQ(f.panel->converted, 1);
    f.panel->clearConverted();
    f.panel->requestRender();
    EXPECT_TRUE(f.panel->renderPending());
    f.panel->Redraw();
    EXPECT_FALSE(f.panel->renderPending());
    EXPECT_EQ(f.panel->converted, 1);
    EXPECT_EQ(f.Shown(50, 50), RGB(90, 120, 150));
}

TEST(SkinPreviewPanel, DestructorClearsTheStoreLink) {
    PanelFixture f(100, 100, 3, kGreyish);
    EXPECT_EQ(f.store.previewPanel, f.panel);
    // The panel is the last control created, so dropping the list's last entry leaves the context
    // no pointer to it once it is deleted.
    f.window->context.controls[f.window->context.controlCount - 1] = nullptr;
    --f.window->context.controlCount;
    delete f.panel;
    EXPECT_EQ(f.store.previewPanel, nullptr);
}

// ---- the preview path with the real render engine ----

// Consumes left presses, as a slider grabbed during a render would.
class PressProbe : public SkinControl {
public:
    explicit PressProbe(SkinContext* c) : SkinControl(c, "probe") {}
    // Returns the new count, so the first press answers 1 (consumed) and every other message 0.
    int HandleMouse(HWND, UINT message, WPARAM, LPARAM) override { return message == WM_LBUTTONDOWN ? ++presses : 0; }
    void Paint(HDC) override {}
    int presses = 0;
};

TEST(SkinPreviewRender, PanelStripAndPollDriveTheEngine) {
    PanelFixture f(200, 150, 3, kGreyish);
    // The engine is declared after the fixture and so destroyed before it, which is why the
    // store's pointer to it is cleared at the end.
    RenderEngine engine(&f.store);
    engine.setPassCount(5);
    f.store.engine = &engine;
    PressProbe* probe = new PressProbe(&f.window->context);
    // A zero-height rectangle; StripFixture's test expects the strip to take 15 cells and a bottom
    // of 12 from the cell image.
    ProgressStrip strip(&f.window->context, RECT{365, 7, 545, 7}, kSkinProgressCell);
    f.panel->enabled = 1;

    f.panel->Redraw();  // first paint: copy in and render, without polling
    EXPECT_TRUE(f.panel->primed());
    EXPECT_EQ(engine.historyIndex, 1);          // a completed render appends a snapshot
    EXPECT_GE(strip.lastCell, 10);              // 45 steps of 150 x 5 / 15 = 50
    EXPECT_EQ(f.Shown(250, 100), RGB(227, 217, 203));  // outside the 200 x 150 image
    EXPECT_NE(f.Shown(100, 100), RGB(227, 217, 203));

    // A press waiting in the queue during the next render is handed to the controls and restarts it.
    PostMessageA(f.window->window, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    // The test expects historyIndex to stay at 1 after this forced render.
    engine.force = true;
    f.panel->requestRender();
    f.panel->Redraw();
    EXPECT_EQ(probe->presses, 1);
    EXPECT_FALSE(f.panel->renderPending());
    EXPECT_EQ(engine.historyIndex, 1);  // a forced render adds no snapshot
    MSG msg;
    bool timer = false;
    // Waits up to about 300 ms, taking timer messages off the queue until the strip's own timer
    // turns up.
    for (int i = 0; i < 30 && !timer; ++i) {
        if (PeekMessageA(&msg, f.window->window, WM_TIMER, WM_TIMER, PM_REMOVE)) timer = msg.wParam == kProgressTimerId;
        else Sleep(10);
    }
    // Killed whether or not it fired, so it cannot reach a later test.
    KillTimer(f.window->window, kProgressTimerId);
    EXPECT_TRUE(timer);  // the strip asks to be cleared after the render
    // Cleared before the engine goes out of scope, so the store never holds a pointer to a
    // destroyed engine.
    f.store.engine = nullptr;
}

// ---- progress strip ----

struct StripFixture {
    FileRegistry registry;
    ParamStore store;
    SkinTestWindow* window;
    ProgressStrip* strip;
    StripFixture() {
        SetSystemRegistry(&registry);
        window = new SkinTestWindow(&store);
        strip = new ProgressStrip(&window->context, RECT{365, 7, 545, 7}, kSkinProgressCell);
    }
    ~StripFixture() {
        // The strip goes before the window whose context it was built on.
        delete strip;
        delete window;
        SetSystemRegistry(nullptr);
    }
    bool CellDrawn(int k) const {
        // Cells are 12 pixels wide from x = 365, 15 of them filling the 180 pixels to 545; the
        // probe is 5 pixels into cell k on row 9, row 2 of a strip whose top is 7.
        const int x = 365 + k * 12 + 5, y = 9;
        return window->Screen(x, y) == GetPixel(strip->cell.dc, 5, 2);
    }
};

TEST(SkinProgressStrip, FillsFromLeftToRightWithoutGaps) {
    StripFixture f;
    EXPECT_EQ(f.strip->cells, 15);
    EXPECT_EQ(f.strip->bottom, 12);
    EXPECT_EQ(f.store.progressStrip, f.strip);
    // Step(-1) starts the strip empty, as SmallTotalsStillFillEveryCellAndClearEmptiesTheStrip
    // shows: counter 0 and lastCell -1.
    f.strip->Step(-1);
    int previous = -1;
    for (int step = 0; step < 200; ++step) {
        // Each call advances the counter by one against a total of 200.
        f.strip->Step(200);  // 600 rows x 5 passes / 15
        const int k = f.strip->lastCell;
        EXPECT_TRUE(k == previous || k == previous + 1) << step;
        if (k != previous) {
            // The step is k * 200 / 15 rounded up: cell 1 first shows at step (200 + 14) / 15 =
            // 14.
            EXPECT_EQ(step, (k * 200 + 14) / 15) << k;  // cell k once the counter reaches k * 200 / 15
        }
        previous = k;
        for (int c = 0; c <= k; ++c) ASSERT_TRUE(f.CellDrawn(c)) << "cell " << c << " at step " << step;
        if (k + 1 < 15) {
            ASSERT_FALSE(f.CellDrawn(k + 1)) << step;
        }
    }
    EXPECT_EQ(f.strip->lastCell, 14);
    EXPECT_EQ(f.strip->counter, 199);  // at most total - 1
}

TEST(SkinProgressStrip, SmallTotalsStillFillEveryCellAndClearEmptiesTheStrip) {
    StripFixture f;
    f.strip->Step(-1);
    for (int i = 0; i < 15; ++i) f.strip->Step(3);  // raised to the cell count
    for (int c = 0; c < 15; ++c) EXPECT_TRUE(f.CellDrawn(c)) << c;
    f.strip->Step(-1);
    EXPECT_EQ(f.strip->counter, 0);
    EXPECT_EQ(f.strip->lastCell, -1);
    // Sampling every fourth pixel of row 9, the cleared strip must match the window's background.
    for (int x = 365; x < 545; x += 4) EXPECT_EQ(f.window->Screen(x, 9), f.window->Background(x, 9)) << x;
}

TEST(SkinProgressStrip, ArmClearStartsTimer1000) {
    StripFixture f;
    // After 80 ms the queue is polled up to 50 times, 10 ms apart, for the strip's timer.
    f.strip->ArmClear();
    Sleep(80);
    MSG msg;
    bool fired = false;
    for (int i = 0; i < 50 && !fired; ++i) {
        if (PeekMessageA(&msg, f.window->window, WM_TIMER, WM_TIMER, PM_REMOVE)) fired = msg.wParam == kProgressTimerId;
        else Sleep(10);
    }
    KillTimer(f.window->window, kProgressTimerId);
    EXPECT_TRUE(fired);
}

TEST(SkinProgressStrip, DestructorClearsTheStoreLink) {
    FileRegistry registry;
    SetSystemRegistry(&registry);
    ParamStore store;
    {
        // The window and the strip end with this scope, before the registry is removed.
        SkinTestWindow w(&store);
        ProgressStrip strip(&w.context, RECT{365, 7, 545, 7}, kSkinProgressCell);
        EXPECT_EQ(store.progressStrip, &strip);
    }
    EXPECT_EQ(store.progressStrip, nullptr);
    SetSystemRegistry(nullptr);
}

}  // namespace
}  // namespace velquor
