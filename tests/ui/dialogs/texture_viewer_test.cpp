// The texture viewer drawn into a skinned test window: thumbnails in their cells, picks, the hover line and the
// hint, and paging.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/textures/texture_fixtures.h"
#include "tests/ui/skin_test_window.h"
#include "textures/texture_grid.h"
#include "textures/texture_library.h"
#include "textures/texture_slot.h"
#include "ui/skin/skin_bitmap.h"
#include "ui/skin/skin_draw.h"
#include "ui/skin/skin_resources.h"
#include "ui/dialogs/texture_viewer.h"

namespace velquor {
namespace {

using testing::SkinTestWindow;

const std::string kFactoryLibrary = std::string(VELQUOR_GENERATED) + "/Velquor.8tx";
constexpr COLORREF kMarker = RGB(0, 255, 0);  // no skin or thumbnail pixel has this colour

// Where cell `cell` of the page puts its thumbnail in the dialog.
POINT CellCorner(const TextureLibrary& library, int cell) {
    const GridOffset o = TextureCellOffset(cell);
    return POINT{library.gridRect.left + o.x, library.gridRect.top + o.y};
}

COLORREF FrameColour(const uint8_t* frame, int i, int j) {
    const uint8_t* p = frame + (j * kFrameSide + i) * 3;
    return RGB(p[2], p[1], p[0]);
}

// A frame whose every pixel differs from its neighbours, with odd and even components, so that a swapped channel,
// a flipped row order or a shifted copy shows.
void FillPatternFrame(uint8_t* frame, int seed) {
    for (int j = 0; j < kFrameSide; ++j)
        for (int i = 0; i < kFrameSide; ++i) {
            uint8_t* p = frame + (j * kFrameSide + i) * 3;
            p[0] = uint8_t(i * 5 + seed);      // blue
            p[1] = uint8_t(j * 5 + 1);         // green
            p[2] = uint8_t(i * 3 + j * 2 + 1);  // red
        }
}

// A window, a collection and a viewer on it.
struct ViewerFixture {
    SkinTestWindow window;
    testing::TempFolder folder;
    std::unique_ptr<TextureLibrary> library;
    std::unique_ptr<TextureViewer> viewer;

    // The factory library (23 entries), or `extra` generated records after the two virtual patterns.
    explicit ViewerFixture(int extra = -1) {
        if (extra < 0) {
            testing::WriteBytes(folder.file("Velquor.8tx"), testing::ReadBytes(kFactoryLibrary));
        } else {
            const testing::Bytes jpeg = testing::GradientJpeg(8, 8);
            std::vector<testing::Bytes> records;
            for (int i = 0; i < extra; ++i) {
                testing::RecordSpec recipe;
                recipe.name = "T" + std::to_string(i);
                recipe.width = recipe.height = 8;
                recipe.created = FileTime(i);
                recipe.jpeg = jpeg;
                records.push_back(testing::MakeRecord(recipe));
            }
            testing::WriteBytes(folder.file("many.8tx"), testing::Concat(records));
        }
        library.reset(new TextureLibrary(folder.path().c_str(), "", kDefaultTextureGrid, ".8tx"));
        library->sortForDisplay();
        viewer.reset(new TextureViewer(*library, window.context));
    }
    ~ViewerFixture() { viewer.reset(); }

    // The screen holds exactly `frame` at (x, y).
    ::testing::AssertionResult ShowsFrame(const uint8_t* frame, POINT at) const {
        for (int j = 0; j < kFrameSide; ++j)
            for (int i = 0; i < kFrameSide; ++i)
                if (window.Screen(at.x + i, at.y + j) != FrameColour(frame, i, j))
                    return ::testing::AssertionFailure() << "pixel (" << i << ", " << j << ") of the frame at ("
                                                         << at.x << ", " << at.y << ")";
        return ::testing::AssertionSuccess();
    }
    // Every pixel of r on the screen has colour c.
    bool ScreenIs(const RECT& r, COLORREF c) const {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (window.Screen(x, y) != c) return false;
        return true;
    }
};

// The screen's pixels of r.
std::vector<COLORREF> Pixels(HDC dc, const RECT& r) {
    std::vector<COLORREF> out;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) out.push_back(GetPixel(dc, x, y));
    return out;
}

// A scratch DC the size of the test window, tiled with the skin like the dialog.
struct Scratch {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    explicit Scratch(const SkinTestWindow& w) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = SkinTestWindow::kWidth;
        info.bmiHeader.biHeight = -SkinTestWindow::kHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, bitmap);
        SelectObject(dc, SkinNormalFont());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        w.context.background->Tile(dc, 0, 0, SkinTestWindow::kWidth, SkinTestWindow::kHeight);
    }
    ~Scratch() {
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
};

TEST(TextureViewerPage, ThumbnailsSitInTheirCellsInDisplayOrder) {
    ViewerFixture f;
    ASSERT_EQ(f.library->count(), 23);
    FillPatternFrame(f.library->displayed(2)->frame, 7);  // exact copy: colours, row order, position
    f.window.Mark(RECT{0, 0, SkinTestWindow::kWidth, SkinTestWindow::kHeight}, kMarker);
    f.viewer->drawPage(f.window.screen);
    EXPECT_EQ(f.viewer->page(), 0);
    for (int cell : {0, 1, 2, 11, 12, 22}) {
        SCOPED_TRACE(cell);
        EXPECT_TRUE(f.ShowsFrame(f.library->displayed(cell)->frame, CellCorner(*f.library, cell)));
    }
    EXPECT_STREQ(f.library->displayed(11)->header.name, "Framework");
    for (int cell = 0; cell < 23; ++cell) {
        const POINT p = CellCorner(*f.library, cell);
        // The black outer ring at both corners (cell 2 shows the pattern); the two-pixel gaps after the frame stay
        // untouched.
        if (cell != 2) {
            EXPECT_EQ(f.window.Screen(p.x, p.y), RGB(0, 0, 0)) << cell;
            EXPECT_EQ(f.window.Screen(p.x + 43, p.y + 43), RGB(0, 0, 0)) << cell;
        }
        EXPECT_TRUE(f.ScreenIs(RECT{p.x + 44, p.y, p.x + 46, p.y + 46}, kMarker)) << cell;
        EXPECT_TRUE(f.ScreenIs(RECT{p.x, p.y + 44, p.x + 46, p.y + 46}, kMarker)) << cell;
    }
    // The margin before the first cell, and the cells past the last entry.
    EXPECT_TRUE(f.ScreenIs(RECT{23, 49, 25, 100}, kMarker));
    for (int cell : {23, 24, 35, 36, 100}) {
        const POINT p = CellCorner(*f.library, cell);
        EXPECT_TRUE(f.ScreenIs(RECT{p.x, p.y, p.x + 44, p.y + 44}, kMarker)) << cell;
    }
}

TEST(TextureViewerPage, UnlistedEntryLeavesAnEmptyCellAndTheOthersStay) {
    ViewerFixture f;
    f.library->displayed(11)->listed = false;
    f.window.Mark(RECT{0, 0, SkinTestWindow::kWidth, SkinTestWindow::kHeight}, kMarker);
    f.viewer->drawPage(f.window.screen);
    const POINT p = CellCorner(*f.library, 11);
    EXPECT_TRUE(f.ScreenIs(RECT{p.x, p.y, p.x + 44, p.y + 44}, kMarker));
    for (int cell : {10, 12, 22}) {
        SCOPED_TRACE(cell);
        EXPECT_TRUE(f.ShowsFrame(f.library->displayed(cell)->frame, CellCorner(*f.library, cell)));
    }
}

TEST(TextureViewerPage, RedrawCopiesEachFrameAnew) {
    // The one thumbnail bitmap is refilled for every cell: a changed frame shows on the next draw.
    ViewerFixture f;
    FillPatternFrame(f.library->displayed(5)->frame, 1);
    f.viewer->drawPage(f.window.screen);
    FillPatternFrame(f.library->displayed(5)->frame, 100);
    FillPatternFrame(f.library->displayed(6)->frame, 200);
    f.viewer->drawPage(f.window.screen);
    EXPECT_TRUE(f.ShowsFrame(f.library->displayed(5)->frame, CellCorner(*f.library, 5)));
    EXPECT_TRUE(f.ShowsFrame(f.library->displayed(6)->frame, CellCorner(*f.library, 6)));
    EXPECT_TRUE(f.ShowsFrame(f.library->displayed(4)->frame, CellCorner(*f.library, 4)));
}

TEST(TextureViewerPage, PixelByPixelFrameClearsTheLowestBitOfRed) {
    SkinTestWindow w;
    std::vector<uint8_t> frame(kFrameBytes);
    FillPatternFrame(frame.data(), 3);
    w.Mark(RECT{0, 0, 100, 100}, kMarker);
    DrawFramePixels(w.screen, frame.data(), 10, 20);
    for (int j = 0; j < kFrameSide; ++j)
        for (int i = 0; i < kFrameSide; ++i) {
            const COLORREF c = FrameColour(frame.data(), i, j);
            ASSERT_EQ(w.Screen(10 + i, 20 + j), RGB(GetRValue(c) & 0xFE, GetGValue(c), GetBValue(c)))
                << "(" << i << ", " << j << ")";
        }
    EXPECT_EQ(w.Screen(9, 20), kMarker);
    EXPECT_EQ(w.Screen(54, 20), kMarker);
    EXPECT_EQ(w.Screen(10, 19), kMarker);
    EXPECT_EQ(w.Screen(10, 64), kMarker);
}

TEST(TextureViewerPick, SelectsTheListedEntryUnderThePosition) {
    ViewerFixture f;
    TextureSlot slot(0, 0);
    struct Case {
        int gx, gy;
        int result;      // pickAt's result
        int selected;    // the library's selected afterwards
        uint32_t slotId;  // the slot's texture afterwards
    };
    const uint32_t framework = f.library->displayed(11)->id();
    const uint32_t background03 = f.library->displayed(2)->id();
    const Case cases[] = {
        {553, 1, 1, 11, framework},    // "Framework", last cell of the first row
        {520, 40, 0, 11, framework},   // the same texture again: nothing changes
        {554, 1, 0, 0, framework},     // past the twelfth column: nothing, not the next row
        {508, 48, 0, 0, framework},    // cell 23: past the last entry
        {1, 200, 0, 0, framework},     // an empty row
        {0, 0, 0, 0, framework},       // not over the grid
        {94, 47, 1, 2, background03},  // the gap after "Background 03"
        {1, 1, 1, 0, 0},               // "default raw" (display index 0)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.gx << ", " << c.gy << ")");
        f.library->selected = 77;
        EXPECT_EQ(f.viewer->pickAt(slot, PackGridPosition(c.gx, c.gy), BorrowedImage()), c.result);
        EXPECT_EQ(f.library->selected, c.selected);
        ASSERT_NE(slot.texture, nullptr);
        EXPECT_EQ(slot.textureId(), c.slotId);
    }
    // A texture that is no longer listed cannot be picked.
    f.library->displayed(11)->listed = false;
    EXPECT_EQ(f.viewer->pickAt(slot, PackGridPosition(553, 1), BorrowedImage()), 0);
    EXPECT_EQ(slot.textureId(), 0u);
    EXPECT_EQ(f.library->selected, 0);
}

TEST(TextureViewerHover, InfoStripShowsTheLineOfTheEntryUnderThePointer) {
    ViewerFixture f;
    TextureImage* texture = f.library->displayed(11);
    const RECT strip = kViewerInfoStrip;
    const RECT around = {strip.left - 1, strip.top - 1, strip.right + 1, strip.bottom + 1};
    f.window.Mark(around, kMarker);
    f.viewer->hover(PackGridPosition(553, 1));

    // The expected strip: the skin, and the four texts in black with the month ending at x + 250.
    Scratch expected(f.window);
    const TextureInfoLine line = MakeTextureInfoLine(texture->header, LocalCalendarTime(texture->header.created));
    EXPECT_STREQ(line.name, "Framework");
    EXPECT_STREQ(line.size, "269 x 265");
    EXPECT_STREQ(line.id, "ID = 974F141D");
    SIZE month = {};
    GetTextExtentPoint32A(expected.dc, line.month, 3, &month);
    ASSERT_GT(month.cx, 0);
    TextAt(expected.dc, 50, 27, line.size);
    TextAt(expected.dc, 136, 27, line.name);
    TextAt(expected.dc, 296 - month.cx, 27, line.date);
    TextAt(expected.dc, 396, 27, line.id);
    EXPECT_EQ(Pixels(f.window.screen, strip), Pixels(expected.dc, strip));
    EXPECT_EQ(Pixels(f.window.context.bufferDc, strip), Pixels(expected.dc, strip));
    // Only the strip is copied to the window.
    EXPECT_EQ(f.window.Screen(strip.left - 1, strip.top), kMarker);
    EXPECT_EQ(f.window.Screen(strip.right, strip.top), kMarker);
    EXPECT_EQ(f.window.Screen(strip.left, strip.top - 1), kMarker);
    EXPECT_EQ(f.window.Screen(strip.left, strip.bottom), kMarker);

    // Over a cell past the last entry, or an entry that is no longer listed, the strip is blank.
    Scratch blank(f.window);
    f.viewer->hover(PackGridPosition(508, 48));
    EXPECT_EQ(Pixels(f.window.screen, strip), Pixels(blank.dc, strip));
    f.viewer->hover(PackGridPosition(553, 1));
    texture->listed = false;
    f.viewer->hover(PackGridPosition(553, 1));
    EXPECT_EQ(Pixels(f.window.screen, strip), Pixels(blank.dc, strip));
}

TEST(TextureViewerHover, MonthNamesEndInOneColumn) {
    // Lines of textures made in months of different widths: each date starts where its month ends at x + 250.
    ViewerFixture f;
    const RECT strip = kViewerInfoStrip;
    // Mid-month noon UTC, so that any time zone keeps the month: May, Jan, Mar, Dec 2010.
    for (int64_t seconds : {1273924800LL, 1263556800LL, 1268654400LL, 1292414400LL}) {
        TextureImage* texture = f.library->displayed(3);
        texture->header.created = FileTimeFromUnixSeconds(seconds);
        f.viewer->hover(PackGridPosition(140, 1));
        const TextureInfoLine line = MakeTextureInfoLine(texture->header, LocalCalendarTime(texture->header.created));
        SCOPED_TRACE(line.date);
        // The date alone, drawn so that its month ends at column 296, matches the window there.
        Scratch expected(f.window);
        SIZE month = {};
        GetTextExtentPoint32A(expected.dc, line.month, 3, &month);
        TextAt(expected.dc, 296 - month.cx, 27, line.date);
        const RECT dateArea = {250, strip.top, 390, strip.bottom};  // past the name, short of the id
        EXPECT_EQ(Pixels(f.window.screen, dateArea), Pixels(expected.dc, dateArea));
    }
}

TEST(TextureViewerHover, HintOnTheFirstAndEverySixteenthHover) {
    ViewerFixture f;
    const RECT& status = f.window.context.statusRect;
    Scratch hint(f.window);
    TextAt(hint.dc, status.left, status.top, kViewerHint);
    for (int n = 0; n < 40; ++n) {
        SCOPED_TRACE(n);
        f.window.Mark(status, kMarker);
        // Hovers over entries and over empty cells count alike.
        f.viewer->hover(PackGridPosition(1 + 46 * (n % 12), 1 + 46 * (n % 3)));
        EXPECT_EQ(f.viewer->hoverCount(), n + 1);
        if (n % 16 == 0)
            EXPECT_EQ(Pixels(f.window.screen, status), Pixels(hint.dc, status));
        else
            EXPECT_TRUE(f.ScreenIs(status, kMarker));
    }
}

// Each entry's frame gets a pixel that names its display index, so that a page shows which entries it holds.
void TagFrames(TextureLibrary& library) {
    for (int k = 0; k < library.count(); ++k) {
        uint8_t* p = library.displayed(k)->frame + (20 * kFrameSide + 20) * 3;
        p[0] = uint8_t(k & 0xFF);
        p[1] = uint8_t(k >> 8);
        p[2] = 0x40;
    }
}
COLORREF TagOf(int k) { return RGB(0x40, k >> 8, k & 0xFF); }

TEST(TextureViewerPaging, FewerThan145EntriesKeepTheFirstPageWithoutRedrawing) {
    ViewerFixture f;
    const RECT screen = {0, 0, SkinTestWindow::kWidth, SkinTestWindow::kHeight};
    f.window.Mark(screen, kMarker);
    f.viewer->nextPage();
    EXPECT_EQ(f.viewer->page(), 0);
    f.viewer->previousPage();
    EXPECT_EQ(f.viewer->page(), 0);
    f.viewer->showLastPage();
    EXPECT_EQ(f.viewer->page(), 0);
    EXPECT_TRUE(f.ScreenIs(screen, kMarker));
}

TEST(TextureViewerPaging, ThreePagesRedrawOnlyWhenThePageChanges) {
    ViewerFixture f(298);
    ASSERT_EQ(f.library->count(), 300);
    TagFrames(*f.library);
    const RECT panel = kViewerPanelArea;
    const RECT screen = {0, 0, SkinTestWindow::kWidth, SkinTestWindow::kHeight};
    auto tagAt = [&](int cell) {
        const POINT p = CellCorner(*f.library, cell);
        return f.window.Screen(p.x + 20, p.y + 20);
    };
    struct Step {
        void (TextureViewer::*turn)();
        int page;     // the page afterwards
        bool redraw;  // the panel was drawn again
    };
    const Step steps[] = {
        {&TextureViewer::previousPage, 0, false}, {&TextureViewer::nextPage, 1, true},
        {&TextureViewer::nextPage, 2, true},      {&TextureViewer::nextPage, 2, false},
        {&TextureViewer::showLastPage, 2, false}, {&TextureViewer::previousPage, 1, true},
        {&TextureViewer::showLastPage, 2, true},  {&TextureViewer::previousPage, 1, true},
        {&TextureViewer::previousPage, 0, true},  {&TextureViewer::previousPage, 0, false},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(n++);
        f.window.Mark(screen, kMarker);
        (f.viewer.get()->*s.turn)();
        EXPECT_EQ(f.viewer->page(), s.page);
        if (!s.redraw) {
            EXPECT_TRUE(f.ScreenIs(screen, kMarker));
            continue;
        }
        // The panel area is repainted with the skin and the page's thumbnails; nothing outside it changes.
        EXPECT_EQ(f.window.Screen(panel.left, panel.top), f.window.Background(panel.left, panel.top));
        EXPECT_EQ(f.window.Screen(10, 470), f.window.Background(10, 470));  // left of the grid
        EXPECT_EQ(f.window.Screen(panel.left - 1, panel.top), kMarker);
        EXPECT_EQ(f.window.Screen(panel.left, panel.top - 1), kMarker);
        EXPECT_EQ(f.window.Screen(panel.right, panel.top), kMarker);
        EXPECT_EQ(tagAt(0), TagOf(144 * s.page));
        EXPECT_EQ(tagAt(11), TagOf(144 * s.page + 11));
        if (s.page < 2) {
            EXPECT_EQ(tagAt(12), TagOf(144 * s.page + 12));
            EXPECT_EQ(tagAt(100), TagOf(144 * s.page + 100));
        } else {
            // The last page holds 12 entries: the cells from position 12 onward show the skin.
            for (int cell : {12, 13, 50, 100}) {
                const POINT p = CellCorner(*f.library, cell);
                EXPECT_EQ(tagAt(cell), f.window.Background(p.x + 20, p.y + 20)) << cell;
            }
        }
    }
}

TEST(TextureViewerPaging, PicksAndHoversFollowThePage) {
    ViewerFixture f(298);
    f.viewer->nextPage();
    f.viewer->nextPage();
    ASSERT_EQ(f.viewer->page(), 2);
    TextureSlot slot(0, 0);
    EXPECT_EQ(f.viewer->pickAt(slot, PackGridPosition(553, 1), BorrowedImage()), 1);
    EXPECT_EQ(f.library->selected, 288 + 11);
    EXPECT_STREQ(slot.texture->header.name, "T297");
    EXPECT_EQ(f.viewer->pickAt(slot, PackGridPosition(1, 48), BorrowedImage()), 0);  // position 12: empty
    EXPECT_EQ(f.library->selected, 0);
}

}  // namespace
}  // namespace velquor
