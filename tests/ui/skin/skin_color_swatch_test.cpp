// The cutoff colour's swatch and its popup menu, with a test double of the host's record and colour picker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_registry.h"
#include "host/filter_record.h"
#include "host/host_binding.h"
#include "tests/ui/skin_test_window.h"
#include "ui/skin/color_swatch.h"
#include "ui/skin/skin_draw.h"

namespace velquor {
namespace {

using testing::At;
using testing::SkinTestWindow;

// The host: foreground, background and a picker whose answer the test sets.
struct FakeHost {
    // The record lives in a zero-filled buffer of kHostFilterRecordBytes, so any field the
    // constructor does not set reads as zero or null; record() views those bytes as a
    // FilterRecord.
    std::vector<uint8_t> bytes = std::vector<uint8_t>(kHostFilterRecordBytes, 0);
    FilterRecord* record() { return reinterpret_cast<FilterRecord*>(bytes.data()); }
    // Foreground (10, 20, 30) and background (200, 210, 220) are what menu rows 0 and 1 yield; the
    // fourth byte, 99, never shows in a swatch value, which keeps three colour bytes and the mode
    // in the top byte.
    FakeHost() {
        const uint8_t fore[4] = {10, 20, 30, 99}, back[4] = {200, 210, 220, 99};
        for (int i = 0; i < 4; ++i) record()->foreColor[i] = fore[i], record()->backColor[i] = back[i];
        record()->colorServices = Picker;
    }
    // Static because the record takes Picker as a plain function with no object to reach; the
    // values carry over between tests, so PickerRowAsksTheHost sets them first and puts
    // pickerResult back to 0 at its end.
    static int16_t pickerResult;
    static int16_t pickerCalls;
    static int16_t lastOffered[3];
    // Counts the call, records the offered colour and checks the request, then either returns the
    // preset nonzero result with the components untouched or answers 0 with a new colour; 0x140
    // shows that only a component's low byte is used, giving red 0x40.
    static int16_t Picker(ColorServicesInfo* info) {
        ++pickerCalls;
        for (int i = 0; i < 3; ++i) lastOffered[i] = info->colorComponents[i];
        EXPECT_EQ(info->infoSize, int32_t(sizeof(ColorServicesInfo)));
        EXPECT_EQ(info->selector, 0);
        if (pickerResult != 0) return pickerResult;
        info->colorComponents[0] = 0x140;  // only the low byte counts
        info->colorComponents[1] = 50;
        info->colorComponents[2] = 60;
        return 0;
    }
};
int16_t FakeHost::pickerResult = 0;
int16_t FakeHost::pickerCalls = 0;
int16_t FakeHost::lastOffered[3] = {};

// Packs red in the low byte, green next and blue above, as RGB does, leaving the top byte for the
// swatch mode, as in (2u << 24) | Rgb(...).
uint32_t Rgb(int r, int g, int b) { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16; }

// Members are built in declaration order, so colours reads a host record that already exists; the
// registry is installed before the window and removed only after the window is deleted.
struct SwatchFixture {
    FileRegistry registry;
    FakeHost host;
    RecordColours colours{host.record()};
    ParamStore store;
    SkinTestWindow* window = nullptr;
    ColorSwatch* swatch = nullptr;
    // store.planes is set before the window is made, and the swatch is built only after the
    // record's colours are attached to the context.
    explicit SwatchFixture(int planes, RECT rect = RECT{300, 200, 312, 212}) {
        SetSystemRegistry(&registry);
        store.planes = planes;
        window = new SkinTestWindow(&store);
        window->context.hostColours = &colours;
        swatch = new ColorSwatch(&window->context, rect, 2000, "Cutoff Color");
    }
    ~SwatchFixture() {
        delete window;
        SetSystemRegistry(nullptr);
    }
};

TEST(SkinColorSwatch, StartsWithThePanelColourInPickerMode) {
    SwatchFixture f(3);
    // A new swatch is in mode 2, the picker row, with (227, 217, 203) as its colour.
    EXPECT_EQ(uint32_t(f.swatch->GetValue()), (2u << 24) | Rgb(227, 217, 203));
}

TEST(SkinColorSwatch, SelectRows) {
    SwatchFixture f(4);
    ColorSwatch& s = *f.swatch;
    EXPECT_TRUE(s.Select(0));
    EXPECT_EQ(uint32_t(s.GetValue()), Rgb(10, 20, 30));
    EXPECT_TRUE(s.Select(1));
    EXPECT_EQ(uint32_t(s.GetValue()), (1u << 24) | Rgb(200, 210, 220));
    EXPECT_TRUE(s.Select(3));  // 4 planes: transparent, keeping the colour
    EXPECT_EQ(uint32_t(s.GetValue()), (3u << 24) | Rgb(200, 210, 220));
    // After choosing transparent the top byte of color reads 0, while the mode in GetValue is 3.
    EXPECT_EQ(s.color >> 24, 0u);
    EXPECT_TRUE(s.Select(2));
    // Back on the picker row the value carries the custom colour, not the background chosen
    // before.
    EXPECT_EQ(uint32_t(s.GetValue()), (2u << 24) | Rgb(227, 217, 203));
    // Rows outside 0 to 3 are refused and leave the mode at 2.
    EXPECT_FALSE(s.Select(4));
    EXPECT_FALSE(s.Select(-1));
    EXPECT_EQ(s.mode, 2);
}

TEST(SkinColorSwatch, SetValueOnThreeAndFourPlanes) {
    {
        SwatchFixture f(3);
        f.swatch->SetValue(int((3u << 24) | Rgb(1, 2, 3)));  // transparent without a plane for it: the picker row
        EXPECT_EQ(uint32_t(f.swatch->GetValue()), (2u << 24) | Rgb(1, 2, 3));
        EXPECT_EQ(f.swatch->color >> 24, 255u);
    }
    {
        SwatchFixture f(4);
        f.swatch->SetValue(int((3u << 24) | Rgb(1, 2, 3)));
        EXPECT_EQ(f.swatch->mode, 3);
        EXPECT_EQ(f.swatch->custom, Rgb(1, 2, 3));
        f.swatch->SetValue(int((0u << 24) | Rgb(9, 9, 9)));  // foreground: the host's colour of the moment
        EXPECT_EQ(uint32_t(f.swatch->GetValue()), Rgb(10, 20, 30));
    }
}

// After a first row of 28 pixels the rows are 22 apart: 0-27 row 0, 28-49 row 1, 50-71 row 2,
// 72-93 row 3 and 94-103 row 4, within the 104-pixel menu; row 3, transparent, gives -1 on three
// planes.
TEST(SkinColorSwatch, MenuRowsByClientY) {
    const struct {
        int y, planes, row;
    } cases[] = {{0, 4, 0},  {5, 4, 0},  {27, 4, 0}, {28, 4, 1}, {49, 4, 1},  {50, 4, 2},
                 {71, 4, 2}, {72, 4, 3}, {93, 4, 3}, {72, 3, -1}, {94, 4, 4}, {103, 4, 4}};
    for (auto c : cases) EXPECT_EQ(ColorMenuRowAt(c.y, c.planes), c.row) << c.y << "/" << c.planes;
}

// Clicks into the open menu from a timer, as a user would: the menu runs modally inside HandleMouse.
struct MenuClick {
    // Static because a timer procedure receives no object; ClickMenu sets clientY and rightClick
    // before each menu, and OnTimer stores the popup's screen rectangle in seen.
    static int clientY;
    static bool rightClick;
    static RECT seen;
    // Skips hidden windows and those of any other class; on the first visible match it writes the
    // handle through found and returns FALSE to stop the walk.
    static BOOL CALLBACK FindPopup(HWND window, LPARAM found) {
        char name[16] = {};
        GetClassNameA(window, name, sizeof name);
        if (std::string(name) != "#32770" || !IsWindowVisible(window)) return TRUE;
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    // The timer belongs to no window, so KillTimer takes the id passed in; the left release at
    // (20, clientY) in the popup's client area picks the row under it, and the right press at (10,
    // 10) closes it with no choice, as the tests below show.
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
        HWND popup = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), FindPopup, LPARAM(&popup));
        if (!popup) return;  // not shown yet: try again at the next tick
        KillTimer(nullptr, id);
        GetWindowRect(popup, &seen);
        if (rightClick)
            SendMessageA(popup, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(10, 10));
        else
            SendMessageA(popup, WM_LBUTTONUP, 0, MAKELPARAM(20, clientY));
    }
};
int MenuClick::clientY = 0;
bool MenuClick::rightClick = false;
RECT MenuClick::seen = {};

// The timer has to be armed before HandleMouse, since the press opens the menu modally and the
// call returns only once the timer's click has closed it; the press lands 3 pixels inside the
// swatch.
int ClickMenu(SwatchFixture& f, int clientY, bool rightClick = false) {
    MenuClick::clientY = clientY;
    MenuClick::rightClick = rightClick;
    SetTimer(nullptr, 0, 30, MenuClick::OnTimer);
    const RECT& r = f.swatch->swatchRect;
    return f.swatch->HandleMouse(f.window->window, WM_LBUTTONDOWN, MK_LBUTTON, At(r.left + 3, r.top + 3));
}

TEST(SkinColorMenu, ChoosingARowUpdatesTheSwatchAndNotifies) {
    SwatchFixture f(4, RECT{300, 200, 312, 212});
    // y = 35 falls in row 1, the background, and the result 1 means the press was consumed.
    EXPECT_EQ(ClickMenu(f, 35), 1);
    EXPECT_EQ(LastColorMenuChoice(), 1);
    EXPECT_EQ(uint32_t(f.swatch->GetValue()), (1u << 24) | Rgb(200, 210, 220));
    auto commands = f.window->TakeCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].code, 2000);
    // The menu is 104 x 104 with its bottom-right corner at the swatch's top-left corner less one.
    POINT origin = {0, 0};
    // The popup rectangle is in screen coordinates, so the window's client origin is converted to
    // compare against it.
    ClientToScreen(f.window->window, &origin);
    EXPECT_EQ(MenuClick::seen.right, origin.x + 300 - 1);
    EXPECT_EQ(MenuClick::seen.bottom, origin.y + 200 - 1);
    EXPECT_EQ(MenuClick::seen.right - MenuClick::seen.left, 104);
    EXPECT_EQ(MenuClick::seen.bottom - MenuClick::seen.top, 104);

    ClickMenu(f, 80);  // transparent
    EXPECT_EQ(f.swatch->mode, 3);
    // Transparent on four planes keeps the background colour chosen just before.
    EXPECT_EQ(uint32_t(f.swatch->GetValue()), (3u << 24) | Rgb(200, 210, 220));
}

// Here the menu's top sits at the swatch's bottom edge, 62, instead of the menu ending above the
// swatch.
TEST(SkinColorMenu, NearTheTopTheMenuOpensBelowTheSwatch) {
    SwatchFixture f(4, RECT{300, 50, 312, 62});
    ClickMenu(f, 2);
    POINT origin = {0, 0};
    ClientToScreen(f.window->window, &origin);
    EXPECT_EQ(MenuClick::seen.top, origin.y + 62);
    EXPECT_EQ(LastColorMenuChoice(), 0);  // the top 6 pixels choose the foreground
    EXPECT_EQ(uint32_t(f.swatch->GetValue()), Rgb(10, 20, 30));
}

// Row 3 on three planes yields -1 and leaves the value, as a right click does; each menu still
// posts exactly one 2000 command.
TEST(SkinColorMenu, TransparentOnThreePlanesAndCancelChangeNothingButStillNotify) {
    SwatchFixture f(3);
    const int before = f.swatch->GetValue();
    ClickMenu(f, 80);
    EXPECT_EQ(LastColorMenuChoice(), -1);
    EXPECT_EQ(f.swatch->GetValue(), before);
    EXPECT_EQ(f.window->TakeCommands().size(), 1u);
    ClickMenu(f, 0, true);  // right click closes without a choice
    EXPECT_EQ(f.swatch->GetValue(), before);
    EXPECT_EQ(f.window->TakeCommands().size(), 1u);
}

// y = 55 is row 2, which calls the host's picker once with the custom colour (227, 217, 203) and
// keeps its answer as both the value and the new custom colour.
TEST(SkinColorMenu, PickerRowAsksTheHost) {
    SwatchFixture f(3);
    FakeHost::pickerResult = 0;
    FakeHost::pickerCalls = 0;
    ClickMenu(f, 55);
    EXPECT_EQ(FakeHost::pickerCalls, 1);
    EXPECT_EQ(FakeHost::lastOffered[0], 227);  // offered the custom colour
    EXPECT_EQ(uint32_t(f.swatch->GetValue()), (2u << 24) | Rgb(0x40, 50, 60));
    EXPECT_EQ(f.swatch->custom, Rgb(0x40, 50, 60));

    FakeHost::pickerResult = -128;  // the user cancelled the host's picker
    // A known picker-row value first, so the cancelled picker can be seen to leave it as it was.
    f.swatch->SetValue(int((2u << 24) | Rgb(7, 8, 9)));
    ClickMenu(f, 55);
    EXPECT_EQ(LastColorMenuChoice(), -1);
    EXPECT_EQ(uint32_t(f.swatch->GetValue()), (2u << 24) | Rgb(7, 8, 9));
    // Puts the shared static back to 0 so later tests get the picker's normal answer.
    FakeHost::pickerResult = 0;
    f.window->TakeCommands();
}

// The swatch fills its 12 x 12 rectangle with the colour inside a bevel drawn around it, black two
// pixels out and kGrooveLight one pixel out; in transparent mode it shows a checkerboard of
// 4-pixel squares, grey 192 at the top-left and white next to it.
TEST(SkinColorSwatch, PaintFillsTheBoxOrTheCheckerboardInsideABevel) {
    SwatchFixture f(4);
    f.swatch->SetValue(int((2u << 24) | Rgb(140, 52, 40)));
    f.swatch->Redraw();
    EXPECT_EQ(f.window->Screen(305, 205), RGB(140, 52, 40));
    EXPECT_EQ(f.window->Screen(298, 205), RGB(0, 0, 0));  // bevel: black outside
    EXPECT_EQ(f.window->Screen(299, 205), kGrooveLight);
    f.swatch->Select(3);
    f.swatch->Redraw();
    EXPECT_EQ(f.window->Screen(300, 200), RGB(192, 192, 192));
    EXPECT_EQ(f.window->Screen(304, 200), RGB(255, 255, 255));
    EXPECT_EQ(f.window->Screen(304, 204), RGB(192, 192, 192));
}

}  // namespace
}  // namespace velquor
