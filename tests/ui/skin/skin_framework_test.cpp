// The widget framework under Wine: drawing helpers, the shared bitmap cache, the status line, the mouse
// pre-dispatch, hiding, and the parameter store's access to controls by creation index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_registry.h"
#include "tests/ui/skin_test_window.h"
#include "ui/skin/skin_bitmap.h"
#include "ui/skin/skin_catalog.h"
#include "ui/skin/skin_control.h"
#include "ui/skin/skin_draw.h"
#include "ui/skin/skin_message.h"
#include "ui/skin/skin_slider.h"
#include "ui/skin/state_button.h"
#include "ui/skin/text_offset.h"

namespace velquor {
namespace {

using testing::At;
using testing::SkinTestWindow;

// Canvas starts pure white, so a pixel that still reads kWhite was not touched by the drawing
// being checked; white is also the colour DrawKeyed leaves out.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A memory DC over a white 32-bit bitmap.
struct Canvas {
    // The DC owns the selected DIB; the destructor deletes the DC first, so the bitmap is no
    // longer selected into any DC when it is deleted.
    HDC dc;
    HBITMAP bitmap;
    Canvas(int w, int h) {
        BITMAPINFO info = {};
        // The negative height makes the DIB top-down, so row 0 is the top row and at(x, y) reads
        // the same coordinates the drawing calls use.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        dc = CreateCompatibleDC(nullptr);
        // The DIB has to be selected before the fill, because a fresh compatible DC draws into its
        // default 1 x 1 monochrome bitmap.
        SelectObject(dc, bitmap);
        RECT all = {0, 0, w, h};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~Canvas() {
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    // GetPixel returns a COLORREF, so results compare directly with RGB() values and the groove
    // colour constants.
    COLORREF at(int x, int y) const { return GetPixel(dc, x, y); }
};

// A control that records what it is asked and consumes what it is told to.
class ProbeControl : public SkinControl {
public:
    // The log may be null; when given, each call appends id_, so the log records which controls
    // were asked and in what order.
    ProbeControl(SkinContext* c, const char* tip, std::vector<int>* log, int id) : SkinControl(c, tip), log_(log), id_(id) {}
    // Captures whether the context had a paint DC at the moment of the call, and returns 1 only
    // for the message kind stored in consumes; the default 0 matches no mouse message, so a fresh
    // probe consumes nothing.
    int HandleMouse(HWND, UINT message, WPARAM, LPARAM) override {
        if (log_) log_->push_back(id_);
        sawPaintDc = context->paintDc != nullptr;
        return message == consumes ? 1 : 0;
    }
    // Only counts calls, so a test can tell exactly how often the framework painted this control.
    void Paint(HDC) override { ++paints; }
    UINT consumes = 0;
    int paints = 0;
    bool sawPaintDc = false;

private:
    std::vector<int>* log_;
    int id_;
};

// A horizontal groove on y = 20 is three lines: light below at 21, middle on 20, dark above at 19;
// columns 10 to 29 are drawn and the end point at x = 30 stays white.
TEST(SkinDraw, GrooveHasThreeColouredLinesAndOmitsTheEndPoint) {
    Canvas c(80, 60);
    DrawGroove(c.dc, 10, 20, 30, 20);
    for (int x = 10; x < 30; ++x) {
        EXPECT_EQ(c.at(x, 21), kGrooveLight) << x;
        EXPECT_EQ(c.at(x, 20), kGrooveMiddle) << x;
        EXPECT_EQ(c.at(x, 19), kGrooveDark) << x;
    }
    EXPECT_EQ(c.at(30, 20), kWhite);
    EXPECT_EQ(c.at(9, 20), kWhite);

    // For a vertical groove the light and dark sides move to x + 1 and x - 1, and the end point y
    // = 30 again stays white.
    DrawGroove(c.dc, 50, 10, 50, 30);  // vertical: light to the right, dark to the left
    EXPECT_EQ(c.at(51, 15), kGrooveLight);
    EXPECT_EQ(c.at(50, 15), kGrooveMiddle);
    EXPECT_EQ(c.at(49, 15), kGrooveDark);
    EXPECT_EQ(c.at(50, 30), kWhite);

    // Worked case with dx = 10, dy = 5: at x = 63, 2 * 5 * 3 = 30, / 10 = 3, / 2 = 1, so y = 41;
    // at x = 69, 90 / 10 = 9, / 2 = 4, so y = 44, with integer division throughout.
    DrawGroove(c.dc, 60, 40, 70, 45);  // y = y1 + (2 dy (x - x1)) / dx / 2
    EXPECT_EQ(c.at(63, 41), kGrooveMiddle);
    EXPECT_EQ(c.at(69, 44), kGrooveMiddle);
}

// For the box (10, 10)-(40, 40) the black frame lies two pixels outside on the left and top (8)
// and one pixel outside on the right and bottom (41), each with a light line just inside it.
TEST(SkinDraw, BevelIsBlackOutsideAndLightInsideOnAllFourSides) {
    Canvas c(60, 60);
    DrawBevel(c.dc, 10, 10, 40, 40);
    EXPECT_EQ(c.at(8, 25), kBlack);  // left
    EXPECT_EQ(c.at(9, 25), kGrooveLight);
    EXPECT_EQ(c.at(25, 8), kBlack);  // top
    EXPECT_EQ(c.at(25, 9), kGrooveLight);
    EXPECT_EQ(c.at(40, 25), kGrooveLight);  // right
    EXPECT_EQ(c.at(41, 25), kBlack);
    EXPECT_EQ(c.at(25, 40), kGrooveLight);  // bottom
    EXPECT_EQ(c.at(25, 41), kBlack);
    EXPECT_EQ(c.at(25, 25), kWhite);  // inside untouched
    EXPECT_EQ(c.at(8, 8), kBlack);    // corners closed
    EXPECT_EQ(c.at(41, 41), kBlack);
}

// Load returns 1 and sets fresh when it creates the cache entry, and 0 when it shares one; the
// second load gets the same DC and bitmap, and the share count rises to 2.
TEST(SkinBitmapCache, SizeCodedIdsShareOneBlankBitmapUntilTheLastRelease) {
    SkinTestWindow w;
    HDC dc = w.context.bufferDc;
    SkinBitmap a, b, other;
    EXPECT_EQ(a.Load(w.context.module, dc, 0x802C842Cu), 1);
    EXPECT_EQ(b.Load(w.context.module, dc, 0x802C842Cu), 0);
    EXPECT_EQ(a.fresh, 1);
    EXPECT_EQ(b.fresh, 0);
    EXPECT_EQ(a.dc, b.dc);
    EXPECT_EQ(a.bitmap, b.bitmap);
    EXPECT_EQ(b.width, 44);
    EXPECT_EQ(b.height, 44);
    EXPECT_EQ(SkinBitmapShareCount(0x802C842Cu), 2);

    // Another id never joins this entry; it gets its own DC.
    EXPECT_EQ(other.Load(w.context.module, dc, 0x802C882Cu), 1);  // a different id: its own entry
    EXPECT_NE(other.dc, a.dc);

    // Releasing one of two shares only lowers the count; the GDI bitmap stays valid, and
    // GetObjectType reports 0 only after the last share is released.
    a.Release();
    EXPECT_EQ(SkinBitmapShareCount(0x802C842Cu), 1);
    EXPECT_NE(GetObjectType(b.bitmap), 0u);
    HBITMAP shared = b.bitmap;
    b.Release();
    EXPECT_EQ(SkinBitmapShareCount(0x802C842Cu), 0);
    EXPECT_EQ(GetObjectType(shared), 0u);  // deleted with the last share
}

// Each entry of the skin table, in each art set, loads from the window's module at the width and
// height SkinBitmapSize gives for that set.
TEST(SkinBitmapCache, ResourceBitmapsComeFromTheModuleWithTheirSize) {
    SkinTestWindow w;
    for (int set = 0; set < kArtSetCount; ++set)
        for (size_t i = 0; i < kSkinBitmapCount; ++i) {
            const uint32_t id = ArtSetResourceId(uint32_t(kSkinBitmaps[i].id), set);
            const SkinArtSize size = SkinBitmapSize(kSkinBitmaps[i], set);
            SkinBitmap bitmap;
            bitmap.Load(w.context.module, w.context.bufferDc, id);
            EXPECT_EQ(bitmap.width, size.width) << id;
            EXPECT_EQ(bitmap.height, size.height) << id;
            EXPECT_NE(bitmap.dc, nullptr);
        }
}

// The tiled background has no pure white pixel at all, since white is the transparency key; the
// round pictures have white opposite corners and a non-white centre.
TEST(SkinBitmapCache, PureWhiteMarksOnlyTheTransparentParts) {
    SkinTestWindow w;
    const SkinBitmap& bg = *w.context.background;
    for (int y = 0; y < bg.height; ++y)
        for (int x = 0; x < bg.width; ++x) ASSERT_NE(GetPixel(bg.dc, x, y), kWhite) << x << "," << y;
    // Round pictures: transparent corners, opaque middle.
    for (uint32_t id : {uint32_t(kSkinSliderKnob), uint32_t(kSkinDialKnob), uint32_t(kSkinApply), uint32_t(kSkinHelp)}) {
        SkinBitmap b;
        b.Load(w.context.module, w.context.bufferDc, id);
        EXPECT_EQ(GetPixel(b.dc, 0, 0), kWhite) << id;
        EXPECT_EQ(GetPixel(b.dc, b.width - 1, b.height - 1), kWhite) << id;
        EXPECT_NE(GetPixel(b.dc, b.width / 2, b.height / 2), kWhite) << id;
    }
}

// Slots already taken by the test window are subtracted first, so the loop fills exactly the free
// entries of the cache.
TEST(SkinBitmapCache, AFullCacheStillLoadsButDoesNotShare) {
    SkinTestWindow w;
    const int inUse = SkinBitmapCacheEntriesInUse();
    std::vector<SkinBitmap> bitmaps(kSkinBitmapCacheSize - inUse);
    for (size_t k = 0; k < bitmaps.size(); ++k)
        bitmaps[k].Load(w.context.module, w.context.bufferDc, 0x00050005u | uint32_t(k + 1) << 10);
    EXPECT_EQ(SkinBitmapCacheEntriesInUse(), kSkinBitmapCacheSize);
    SkinBitmap extra, again;
    // With no free slot, Load returns 1 on both calls and gives two different DCs, so nothing is
    // shared, and the entry count stays at the maximum after the release.
    EXPECT_EQ(extra.Load(w.context.module, w.context.bufferDc, 0x00070007u), 1);
    EXPECT_EQ(again.Load(w.context.module, w.context.bufferDc, 0x00070007u), 1);  // not shared: loaded again
    EXPECT_NE(extra.dc, again.dc);
    EXPECT_EQ(extra.width, 7);
    HBITMAP own = extra.bitmap;
    extra.Release();
    EXPECT_EQ(GetObjectType(own), 0u);  // an uncached bitmap is freed by its only owner
    EXPECT_EQ(SkinBitmapCacheEntriesInUse(), kSkinBitmapCacheSize);
}

// Tiling is anchored at the target's (0, 0), not at the rectangle's corner: x = 70 maps to column
// 70 % 57 = 13 and y = 5 to row 5 % 82 = 5.
TEST(SkinBitmapCache, TileJoinsAtTheTargetOrigin) {
    SkinTestWindow w;
    const SkinBitmap& bg = *w.context.background;
    ASSERT_EQ(bg.width, 57);
    ASSERT_EQ(bg.height, 82);
    Canvas c(200, 200);
    bg.Tile(c.dc, 70, 5, 190, 170);
    EXPECT_EQ(c.at(70, 5), GetPixel(bg.dc, 13, 5));  // x = 70 starts at bitmap column 13
    for (int x = 70; x < 190; x += 7)
        for (int y = 5; y < 170; y += 11) ASSERT_EQ(c.at(x, y), GetPixel(bg.dc, x % 57, y % 82)) << x << "," << y;
    EXPECT_EQ(c.at(69, 50), kWhite);  // right and bottom exclusive, nothing outside
    EXPECT_EQ(c.at(190, 50), kWhite);
    EXPECT_EQ(c.at(100, 170), kWhite);
}

// The last two DrawKeyed arguments are added to the position, so the 8 x 8 bitmap lands at 10 + 3
// = 13, 12 + 4 = 16.
TEST(SkinBitmapCache, DrawKeyedLeavesWhitePixelsOut) {
    SkinTestWindow w;
    SkinBitmap keyed;
    keyed.Load(w.context.module, w.context.bufferDc, 0x00080008u);  // blank 8 x 8
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) SetPixelV(keyed.dc, x, y, (x + y) % 2 ? kWhite : RGB(10, 20 + x, 30 + y));
    Canvas c(40, 40);
    RECT all = {0, 0, 40, 40};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(c.dc, &all, red);
    DeleteObject(red);
    keyed.DrawKeyed(c.dc, 10, 12, 3, 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(c.at(13 + x, 16 + y), (x + y) % 2 ? RGB(255, 0, 0) : RGB(10, 20 + x, 30 + y));

    // A bitmap that was never loaded fills width x height with black at (31, 31), covering x 31 to
    // 33 and y 31 to 32; (34, 31) stays red, which shows the fill is exactly 3 wide.
    SkinBitmap none;  // no DC: the area is painted black
    none.width = 3;
    none.height = 2;
    none.DrawKeyed(c.dc, 30, 30, 1, 1);
    EXPECT_EQ(c.at(31, 31), kBlack);
    EXPECT_EQ(c.at(33, 32), kBlack);
    EXPECT_EQ(c.at(34, 31), RGB(255, 0, 0));
}

// ShowStatus(n) shows the n-th '@'-separated part of the tooltip and records n in statusPart;
// inkPixels counts pixels in the status line's first 80 columns that differ from the background.
TEST(SkinStatusLine, ShowsThePartOfTheTooltipAndSkipsRepeats) {
    SkinTestWindow w;
    ProbeControl* control = new ProbeControl(&w.context, "Texture@Pattern", nullptr, 0);
    const RECT& s = w.context.statusRect;
    auto inkPixels = [&] {
        int n = 0;
        for (int y = s.top; y < s.bottom; ++y)
            for (int x = s.left; x < s.left + 80; ++x) n += w.Screen(x, y) != w.Background(x, y);
        return n;
    };
    control->ShowStatus(1);
    EXPECT_EQ(control->statusPart, 1);
    const int part1 = inkPixels();
    EXPECT_GT(part1, 20);
    control->ShowStatus(2);
    EXPECT_EQ(control->statusPart, 2);
    EXPECT_GT(inkPixels(), 20);
    control->ShowStatus(0);
    EXPECT_EQ(inkPixels(), 0);  // blanked: just the background

    // After the line is painted green, a second ShowStatus(0) leaves it green, so a repeat of the
    // part already shown draws nothing.
    w.Mark(s, RGB(0, 255, 0));
    control->ShowStatus(0);  // already shown: nothing drawn
    EXPECT_EQ(w.Screen(s.left + 5, s.top + 5), RGB(0, 255, 0));

    ProbeControl* plain = new ProbeControl(&w.context, "Radius", nullptr, 1);
    plain->ShowStatus(2);  // no '@': part 2 blanks the line
    EXPECT_EQ(plain->statusPart, 2);
    EXPECT_EQ(w.Screen(s.left + 5, s.top + 5), w.Background(s.left + 5, s.top + 5));

    // With no tooltip, statusPart stays 0 even when part 1 is asked for.
    ProbeControl* silent = new ProbeControl(&w.context, nullptr, nullptr, 2);
    silent->ShowStatus(1);  // empty tooltip: nothing at all
    EXPECT_EQ(silent->statusPart, 0);
}

// paintDc is cleared first, so the later checks show that PreDispatch itself sets it while
// controls run and clears it again.
TEST(SkinPreDispatch, ControlsSeeMouseMessagesInCreationOrderUntilOneConsumes) {
    SkinTestWindow w;
    std::vector<int> log;
    ProbeControl* first = new ProbeControl(&w.context, "a", &log, 0);
    ProbeControl* second = new ProbeControl(&w.context, "b", &log, 1);
    ProbeControl* third = new ProbeControl(&w.context, "c", &log, 2);
    second->consumes = WM_LBUTTONDOWN;
    w.context.paintDc = nullptr;

    EXPECT_EQ(w.skin.PreDispatch(w.window, WM_MOUSEMOVE, 0, At(5, 5)), 0);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2}));
    log.clear();
    // The press returns 1 because the second control consumes it; the log stops at that control.
    EXPECT_EQ(w.skin.PreDispatch(w.window, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5)), 1);
    EXPECT_EQ(log, (std::vector<int>{0, 1}));  // the third never sees the consumed press
    EXPECT_TRUE(second->sawPaintDc);           // a DC is set while controls handle the message
    EXPECT_EQ(w.context.paintDc, nullptr);     // and cleared afterwards
    log.clear();
    EXPECT_EQ(w.skin.PreDispatch(w.window, WM_KEYDOWN, 'A', 0), 0);
    EXPECT_EQ(w.skin.PreDispatch(w.window, WM_PAINT, 0, 0), 0);
    EXPECT_EQ(w.skin.PreDispatch(w.window, WM_MOUSEWHEEL, 0, 0), 0);  // 0x20A: outside the mouse range
    EXPECT_TRUE(log.empty());

    // A disabled control is skipped while the others still see the message in creation order.
    first->enabled = 0;  // disabled controls are skipped
    EXPECT_EQ(w.skin.PreDispatch(w.window, WM_MBUTTONDBLCLK, 0, At(5, 5)), 0);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    (void)third;
}

// Hiding paints once in the hidden form and sets erased, while clearing visible and enabled.
TEST(SkinControlVisibility, AHiddenControlErasesItsAreaExactlyOnce) {
    SkinTestWindow w;
    ProbeControl* control = new ProbeControl(&w.context, "x", nullptr, 0);
    control->Show(false);
    EXPECT_EQ(control->paints, 1);  // painted in its hidden form: the erase
    EXPECT_EQ(control->erased, 1);
    EXPECT_EQ(control->visible, 0);
    EXPECT_EQ(control->enabled, 0);
    // Redraw returns non-zero yet does not paint again, so the erase happens only once; Show(true)
    // clears erased, enables the control and paints.
    EXPECT_NE(control->Redraw(), 0);
    EXPECT_EQ(control->paints, 1);  // nothing more
    control->Show(true);
    EXPECT_EQ(control->paints, 2);
    EXPECT_EQ(control->erased, 0);
    EXPECT_EQ(control->enabled, 1);
    control->Redraw();
    EXPECT_EQ(control->paints, 3);
}

// Height 0 makes the track horizontal on y = 100, so its dark line is y = 99; hiding restores the
// background over x 96 to 204, wider than the track, so the knob's area is covered too.
TEST(SkinControlVisibility, HiddenSliderTilesItsAreaWithTheBackground) {
    SkinTestWindow w;
    SkinSlider* slider = new SkinSlider(&w.context, kSkinSliderKnob, RECT{100, 100, 200, 100}, kSliderTrackAndValue,
                                        PackTextOffset(110, 7), "Radius", PackTextOffset(10, 20), "Radius", 2000);
    slider->Redraw();
    EXPECT_EQ(w.Screen(150, 99), kGrooveDark);
    slider->Show(false);
    for (int x = 96; x < 205; x += 3) EXPECT_EQ(w.Screen(x, 99), w.Background(x, 99)) << x;
    // After the area is painted green, the Redraw of the hidden slider leaves it green.
    w.Mark(RECT{100, 95, 200, 105}, RGB(0, 255, 0));
    slider->Redraw();  // erased already: leaves the area alone
    EXPECT_EQ(w.Screen(150, 99), RGB(0, 255, 0));
    slider->Show(true);
    EXPECT_EQ(w.Screen(150, 99), kGrooveDark);
}

TEST(SkinParamControls, StoreReadsAndWritesControlsByCreationIndex) {
    // The FileRegistry stands in for the system registry, so the values the skin writes can be
    // read back; it is detached at the end of the test.
    FileRegistry registry;
    SetSystemRegistry(&registry);
    ParamStore store;
    {
        // Building the window with the store links the store to the skin in both directions; the
        // inner scope destroys the window before the checks below.
        SkinTestWindow w(&store);
        EXPECT_EQ(store.dialogSkin, &w.skin);
        EXPECT_EQ(store.previewDialog, &w.skin);
        EXPECT_EQ(w.context.paramStore, &store);
        new SkinSlider(&w.context, kSkinSliderKnob, RECT{100, 100, 200, 100}, kSliderTrackAndValue, 0, "", 0, "", 2000);
        new StateButton(&w.context, RECT{0, 0, 0, 0}, 0, 0, nullptr, 0, 0, nullptr, 0, kStateButtonHolder);
        // Indexes follow creation order: the slider is 0 and clamps 150 to its 100-pixel track,
        // and the state button is 1 and keeps -77; an index with no control reads 0.
        w.skin.SetValue(0, 150);
        w.skin.SetValue(1, -77);
        EXPECT_EQ(w.skin.GetValue(0), 100);
        EXPECT_EQ(w.skin.GetValue(1), -77);
        EXPECT_EQ(w.skin.GetValue(2), 0);  // no control there
        EXPECT_EQ(w.skin.GetValue(-1), 0);
        w.skin.SetValue(149, 5);           // ignored
    }
    EXPECT_EQ(store.dialogSkin, nullptr);  // the back-links go with the skin
    EXPECT_EQ(store.previewDialog, nullptr);

    // The skin records PluginsDir in both hives; the current-user value ends in a backslash and is
    // a prefix of the test program's own path.
    std::string folder;
    ASSERT_TRUE(registry.readString(RegistryHive::CurrentUser, "Software\\Corvendale", "PluginsDir", folder));
    EXPECT_EQ(folder.back(), '\\');
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    EXPECT_EQ(std::string(self).substr(0, folder.size()), folder);
    EXPECT_TRUE(registry.readString(RegistryHive::LocalMachine, "Software\\Corvendale", "PluginsDir", folder));
    SetSystemRegistry(nullptr);
}

TEST(SkinParamControls, AtMost150ControlsAreRegistered) {
    SkinTestWindow w;
    // Fill the context to kMaxSkinControls; one more control, built on the stack, is not
    // registered and the count stays at the maximum.
    for (int i = 0; i < kMaxSkinControls; ++i) new ProbeControl(&w.context, "", nullptr, i);
    ProbeControl extra(&w.context, "", nullptr, 150);
    EXPECT_FALSE(extra.registered());
    EXPECT_EQ(w.context.controlCount, kMaxSkinControls);
}

TEST(SkinInterruptPoll, APendingMouseMessageConsumedByAControlInterrupts) {
    SkinTestWindow w;
    std::vector<int> log;
    ProbeControl* probe = new ProbeControl(&w.context, "p", &log, 0);
    probe->consumes = WM_LBUTTONDOWN;
    // paintDc is cleared so the poll starts from a context without a paint DC.
    w.context.paintDc = nullptr;

    // Posting puts the press in the window's queue, where PollInterrupt finds it and hands it to
    // the controls.
    PostMessageA(w.window, WM_LBUTTONDOWN, MK_LBUTTON, At(3, 3));
    EXPECT_TRUE(w.skin.PollInterrupt());
    EXPECT_EQ(log.size(), 1u);

    // A move nobody consumes is dropped; one pending skin command goes with it, undispatched.
    PostMessageA(w.window, WM_MOUSEMOVE, 0, At(3, 3));
    // Of the two posted commands only the earlier one (2000) is removed along with the move, so
    // TakeCommands finds just 2001.
    PostMessageA(w.window, WM_SKIN_COMMAND, 2000, 0);
    PostMessageA(w.window, WM_SKIN_COMMAND, 2001, 0);
    EXPECT_FALSE(w.skin.PollInterrupt());
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, w.window, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE));
    auto commands = w.TakeCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].code, 2001);
    // With the queue now empty, the poll reports no interrupt.
    EXPECT_FALSE(w.skin.PollInterrupt());  // nothing pending
}

TEST(SkinInterruptPoll, RearmSwitchesThePreviewToggleOn) {
    SkinTestWindow w;
    // The two probes come first, so the toggle is the third control created.
    new ProbeControl(&w.context, "0", nullptr, 0);
    new ProbeControl(&w.context, "1", nullptr, 1);
    StateButton* toggle = new StateButton(&w.context, RECT{200, 200, 60, 13}, kSkinCheckStrip, PackTextOffset(21, 0),
                                          "Preview", 0, -3, "Preview", 2300, 0);
    w.skin.RearmPreviewToggle();
    EXPECT_EQ(toggle->GetValue(), 2);
    // The screen pixel 6, 6 into the control matches the strip at column 2 * 13 + 6 = 32, the same
    // offset in the strip's third 13-pixel cell.
    EXPECT_EQ(w.Screen(206, 206), GetPixel(toggle->strip.dc, 2 * 13 + 6, 6));  // repainted in the "on" cell
}

}  // namespace
}  // namespace velquor
