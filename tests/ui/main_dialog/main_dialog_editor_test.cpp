// The texture editor inside the real main dialog: the thumbnail preview in button 40, adding with the file naming and
// the name markers, import and export round trips compared byte for byte, and the refusals, with the file dialogs
// and message boxes answered by the test.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/dialog_mode.h"
#include "platform/file_system.h"
#include "presets/preset_store.h"
#include "tests/ui/main_dialog/main_dialog_harness.h"
#include "textures/texture_editor_actions.h"
#include "textures/texture_file.h"
#include "ui/skin/dib_info.h"
#include "ui/main_dialog/main_dialog_layout.h"
#include "ui/preview/preview_panel.h"
#include "ui/skin/skin_bitmap.h"
#include "ui/skin/skin_button.h"

namespace velquor {
namespace {

using testing::Bytes;
using testing::CellPoint;
using testing::DialogStep;
using testing::MainDialogHarness;

// The harness's textures: display index 2 + i shows "Tex i+1", (32 + i) x 32 pixels, all in one file.
constexpr int kFirstTexture = 2;
constexpr int kSide = 32;

void RightClick(MainDialogSession& s, POINT p) {
    testing::Mouse(s, WM_RBUTTONDOWN, p.x, p.y, MK_RBUTTON);
    testing::Mouse(s, WM_RBUTTONUP, p.x, p.y);
}

// Into the viewer, then a right click on a cell opens the editor on its texture (the panel posts the click, so the
// editor is open from the next step on).
void OpenViewer(MainDialogSession& s) {
    if (CurrentDialogMode() == DialogMode::Effect) testing::SendCommand(s, 2006);
}
void EditCell(MainDialogSession& s, int cell) {
    OpenViewer(s);
    RightClick(s, CellPoint(cell));
}

void SetName(MainDialogSession& s, const std::wstring& name) { SetDlgItemTextW(s.window, kTextureNameItem, name.c_str()); }
std::wstring Name(MainDialogSession& s) {
    wchar_t text[64] = {};
    GetDlgItemTextW(s.window, kTextureNameItem, text, 64);
    return text;
}

std::string Utf8(const std::wstring& w) {
    std::string out;
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), nullptr, 0, nullptr, nullptr);
    out.resize(size_t(n));
    WideCharToMultiByte(CP_UTF8, 0, w.data(), int(w.size()), &out[0], n, nullptr, nullptr);
    return out;
}

// What button 40 shows: its 44 x 44 image as red, green, blue per pixel, rows top down.
std::vector<int> ButtonPicture(MainDialogSession& s) {
    const SkinButton* button = static_cast<SkinButton*>(s.context.controls[kMainThumbnailPreview]);
    std::vector<int> rgb;
    for (int y = 0; y < kFrameSide; ++y)
        for (int x = 0; x < kFrameSide; ++x) {
            const COLORREF c = GetPixel(button->normalImage->dc, x, y);
            rgb.insert(rgb.end(), {GetRValue(c), GetGValue(c), GetBValue(c)});
        }
    return rgb;
}
std::vector<int> PixelOf(const std::vector<int>& picture, int row, int col) {
    const size_t i = (size_t(row) * kFrameSide + col) * 3;
    return {picture[i], picture[i + 1], picture[i + 2]};
}

std::vector<TextureRecord> RecordsIn(const std::string& path) {
    const Bytes bytes = testing::ReadBytes(path);
    return ReadAllTextureRecords(MemoryByteSource(bytes.data(), bytes.size()));
}
Bytes JpegIn(const std::string& path, const TextureRecord& r) {
    const Bytes bytes = testing::ReadBytes(path);
    if (bytes.size() < r.dataOffset + size_t(r.header.dataSize)) return {};
    return Bytes(bytes.begin() + r.dataOffset, bytes.begin() + r.dataOffset + r.header.dataSize);
}
bool Exists(const std::string& path) {
    uint64_t size = 0;
    return FileSizeByName(path.c_str(), size);
}

// A folder for the user's own pictures, named outside ASCII.
std::string PicturesFolder(const testing::TempFolder& temp) {
    const std::string folder = temp.path() + "\\Bilder f\xC3\xBCr J\xC3\xBCrgen";
    CreateFolder(folder.c_str());
    return folder;
}

// The harness's collection again, with a data folder and any files put into the module folder first.
void RebuildLibrary(MainDialogHarness& h, const std::string& dataFolder) {
    h.library.reset(new TextureLibrary(h.folder.path().c_str(), dataFolder.c_str(), kDefaultTextureGrid, ".8tx"));
    h.library->sortForDisplay();
    h.engine->library = h.library.get();
}

TEST(MainDialogEditor, ThumbnailPreviewAtFullSizeAndCentred) {
    MainDialogHarness h;
    std::vector<int> picture;
    int left = 0, top = 0;
    h.Run({[](MainDialogSession& s) { OpenViewer(s); },
           [](MainDialogSession& s) { EditCell(s, kFirstTexture + 1); },
           [&](MainDialogSession& s) {
               ASSERT_EQ(CurrentDialogMode(), DialogMode::Editor);
               testing::SetControl(s, 41, 22);
               testing::SetControl(s, 42, 22);
               testing::SetControl(s, 43, 100);
               EXPECT_EQ(testing::ControlValue(s, 43), 100);
               testing::SendCommand(s, 2100);
               picture = ButtonPicture(s);
               left = (h.viewerSlot->width - 40) / 2;
               top = (h.viewerSlot->height - 40) / 2;
               ASSERT_EQ(h.viewerSlot->width, kSide + 1);
               // Inside the rings, one thumbnail pixel is one texture pixel of the centred 40 x 40 window.
               for (int j = 2; j < 42; ++j)
                   for (int l = 2; l < 42; ++l) {
                       const TexelRgb t = h.viewerSlot->sample((top + j - 2) * 64, (left + l - 2) * 64);
                       ASSERT_EQ(PixelOf(picture, j, l), (std::vector<int>{t.r & 0xFE, t.g, t.b})) << j << "," << l;
                   }
               testing::Key(s, IDCANCEL);
               testing::Key(s, IDCANCEL);
           }});
    EXPECT_FALSE(h.leftOpen);
    ASSERT_EQ(picture.size(), size_t(kFrameSide * kFrameSide * 3));
    for (int i = 0; i < kFrameSide; ++i) {
        EXPECT_EQ(PixelOf(picture, 0, i), (std::vector<int>{0, 0, 0}));
        EXPECT_EQ(PixelOf(picture, 43, i), (std::vector<int>{0, 0, 0}));
        if (i > 0 && i < 43) {
            EXPECT_EQ(PixelOf(picture, i, 1), (std::vector<int>{254, 255, 255}));
            EXPECT_EQ(PixelOf(picture, 42, i), (std::vector<int>{254, 255, 255}));
        }
    }
}

// The large preview shows the texture under edit, one picture pixel for each texture pixel from its corner: after
// an import it must show the imported picture, not the texture that was right-clicked.
TEST(MainDialogEditor, ImportShowsTheImportedPictureInTheLargePreview) {
    MainDialogHarness h;
    testing::TempFolder temp;
    const std::string pictures = PicturesFolder(temp);
    ASSERT_TRUE(testing::WriteBytes(pictures + "\\photo.jpg", testing::GradientJpeg(50, 40)));
    int mismatches = -1, width = 0;
    h.Run({[](MainDialogSession& s) { EditCell(s, kFirstTexture); },
           [&](MainDialogSession& s) {
               ASSERT_EQ(CurrentDialogMode(), DialogMode::Editor);
               h.files.paths = {pictures + "\\photo.jpg"};
               testing::SendCommand(s, 222);
               ASSERT_EQ(h.viewerSlot->width, 50);
               // The displayed preview: blue, green, red a pixel, rows of the bitmap's width.
               PreviewPanel* panel = s.panel();
               const uint8_t* out = panel->previewOutput();
               width = panel->imageCols();
               mismatches = 0;
               for (int y : {0, 17, panel->imageRows() - 1})
                   for (int x = 0; x < width; ++x) {
                       const uint8_t* p = out + (size_t(y) * panel->bitmapWidth() + x) * 3;
                       const TexelRgb t = h.viewerSlot->sample(y * 64, x * 64);
                       mismatches += p[0] != t.b || p[1] != t.g || p[2] != t.r;
                   }
               testing::Key(s, IDCANCEL);
               testing::Key(s, IDCANCEL);
           }});
    EXPECT_FALSE(h.leftOpen);
    EXPECT_GT(width, 0);
    EXPECT_EQ(mismatches, 0);
}

TEST(MainDialogEditor, AddNamesTheFileInBothFoldersWithTheMarkers) {
    MainDialogHarness h;
    testing::TempFolder data;
    ASSERT_TRUE(testing::WriteBytes(h.folder.file("Stone.8tx"), Bytes{1, 2, 3}));
    ASSERT_TRUE(testing::WriteBytes(data.file("Stone01.8tx"), Bytes{1, 2, 3}));
    RebuildLibrary(h, data.path());
    const uint32_t sourceId = h.library->displayed(kFirstTexture)->id();

    struct Case {
        std::wstring typed;
        std::string file;        // in the module folder
        const char* storedName;  // nullptr: not representable in every code page, not compared
        uint32_t flags;
    };
    const std::vector<Case> cases = {
        {L"Stone", "Stone02.8tx", "Stone", 0},
        {L"Marble 2", "Marble2.8tx", "Marble 2", 0},
        {L"Gr\u00fcn`", "Gr\xC3\xBCn.8tx", nullptr, kFactoryFlag},
        {L"\u0422\u0435\u043a\u0441\u0442\u0443\u0440\u0430~", Utf8(L"\u0422\u0435\u043a\u0441\u0442\u0443\u0440\u0430.8tx"),
         nullptr, kFactoryFlag | kMarkerFlag},
    };
    std::vector<std::vector<int>> shown(cases.size());
    std::vector<std::string> lastDisplayed(cases.size());
    std::vector<DialogStep> steps;
    for (size_t i = 0; i < cases.size(); ++i) {
        steps.push_back([](MainDialogSession& s) { OpenViewer(s); });
        steps.push_back([](MainDialogSession& s) { EditCell(s, kFirstTexture); });
        steps.push_back([&, i](MainDialogSession& s) {
            ASSERT_EQ(CurrentDialogMode(), DialogMode::Editor);
            SetName(s, cases[i].typed);
            testing::SetControl(s, 43, 30 + int(i) * 20);  // a different framing each time
            testing::SendCommand(s, 2100);
            shown[i] = ButtonPicture(s);
            testing::SendCommand(s, 220);
            EXPECT_EQ(CurrentDialogMode(), DialogMode::Viewer);
            lastDisplayed[i] = h.library->displayed(h.library->count() - 1)->path;
        });
    }
    steps.push_back([](MainDialogSession& s) { testing::Key(s, IDCANCEL); });
    h.Run(steps);
    EXPECT_FALSE(h.leftOpen);
    EXPECT_TRUE(h.messages.shown.empty());

    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.file);
        const std::string path = h.folder.file(c.file);
        EXPECT_EQ(lastDisplayed[i], path);  // the new texture comes last in the viewer
        const std::vector<TextureRecord> records = RecordsIn(path);
        ASSERT_EQ(records.size(), 1u);
        const TextureHeader& header = records[0].header;
        if (c.storedName) {
            EXPECT_STREQ(header.name, c.storedName);
        }
        EXPECT_EQ(header.flags, c.flags);
        EXPECT_EQ(header.id, sourceId);  // a texture of the collection keeps its id and its JPEG bytes
        EXPECT_EQ(JpegIn(path, records[0]), testing::GradientJpeg(kSide, kSide));
        EXPECT_EQ(testing::ReadBytes(path).size(), kRecordPrefixSize + header.dataSize);
        // The stored thumbnail is exactly the framed crop button 40 showed.
        ASSERT_EQ(shown[i].size(), size_t(kFrameSide * kFrameSide * 3));
        for (int row = 0; row < 40; ++row)
            for (int col = 0; col < 40; ++col) {
                const uint8_t* t = records[0].thumbnail + (size_t(row) * 40 + col) * 3;
                ASSERT_EQ((std::vector<int>{t[2], t[1], t[0]}), PixelOf(shown[i], row + 2, col + 2)) << row << "," << col;
            }
    }
    EXPECT_FALSE(Exists(data.file("Stone02.8tx")));
    EXPECT_EQ(testing::ReadBytes(h.folder.file("Stone.8tx")), (Bytes{1, 2, 3}));
}

TEST(MainDialogEditor, ImportExportAndAddRoundTrips) {
    MainDialogHarness h;
    testing::TempFolder temp;
    const std::string pictures = PicturesFolder(temp);
    const std::string out = temp.path() + "\\out";
    ASSERT_TRUE(CreateFolder(out.c_str()));
    const Bytes photo = testing::GradientJpeg(50, 40);
    const Bytes first = testing::GradientJpeg(20, 20);
    ASSERT_TRUE(testing::WriteBytes(pictures + "\\wood.texture.jpg", photo));
    ASSERT_TRUE(testing::WriteBytes(
        pictures + "\\lib.8tx", testing::Concat({testing::MakeRecord(testing::GradientRecord("First", 20, 20, 5)),
                                                 testing::MakeRecord(testing::GradientRecord("Second", 9, 9, 6))})));
    const Bytes kept = {7, 7, 7};
    ASSERT_TRUE(testing::WriteBytes(out + "\\kept.jpg", kept));

    std::wstring importedName;
    std::vector<int> importedSize;
    h.Run({[](MainDialogSession& s) { OpenViewer(s); },
           [](MainDialogSession& s) { EditCell(s, kFirstTexture); },
           [&](MainDialogSession& s) {
               ASSERT_EQ(CurrentDialogMode(), DialogMode::Editor);
               // Import the JPEG, export it again: the same bytes.
               h.files.paths = {pictures + "\\wood.texture.jpg"};
               testing::SendCommand(s, 222);
               EXPECT_EQ(CurrentDialogMode(), DialogMode::Editor);
               importedName = Name(s);
               importedSize = {h.viewerSlot->width, h.viewerSlot->height};
               h.files.paths = {out + "\\wood.jpg"};
               testing::SendCommand(s, 223);
               EXPECT_EQ(CurrentDialogMode(), DialogMode::Viewer);
           },
           [](MainDialogSession& s) { EditCell(s, kFirstTexture); },
           [&](MainDialogSession& s) {
               ASSERT_EQ(CurrentDialogMode(), DialogMode::Editor);
               // Import the JPEG and add it to the collection: its bytes, an id computed from them.
               h.files.paths = {pictures + "\\wood.texture.jpg"};
               testing::SendCommand(s, 222);
               testing::SendCommand(s, 220);
               EXPECT_EQ(CurrentDialogMode(), DialogMode::Viewer);
           },
           [](MainDialogSession& s) { EditCell(s, kFirstTexture); },
           [&](MainDialogSession& s) {
               ASSERT_EQ(CurrentDialogMode(), DialogMode::Editor);
               // A library file gives its first record.
               h.files.paths = {pictures + "\\lib.8tx"};
               testing::SendCommand(s, 222);
               EXPECT_EQ(Name(s), L"lib");
               EXPECT_STREQ(h.viewerSlot->texture->header.name, "First");
               h.files.paths = {out + "\\first.jpg"};
               testing::SendCommand(s, 223);
           },
           [](MainDialogSession& s) { EditCell(s, kFirstTexture); },
           [&](MainDialogSession& s) {
               ASSERT_EQ(CurrentDialogMode(), DialogMode::Editor);
               // A texture of the collection, first onto an existing file whose replacement is declined.
               h.files.paths = {out + "\\kept.jpg"};
               h.messages.answers = {MessageAnswer::Cancel};
               testing::SendCommand(s, 223);
               EXPECT_EQ(CurrentDialogMode(), DialogMode::Editor);
               h.files.paths = {out + "\\tex1.jpg"};
               testing::SendCommand(s, 223);
               testing::Key(s, IDCANCEL);
           }});
    EXPECT_FALSE(h.leftOpen);

    EXPECT_EQ(importedName, L"wood");
    EXPECT_EQ(importedSize, (std::vector<int>{50, 40}));
    EXPECT_EQ(testing::ReadBytes(out + "\\wood.jpg"), photo);
    EXPECT_EQ(testing::ReadBytes(out + "\\first.jpg"), first);
    EXPECT_EQ(testing::ReadBytes(out + "\\tex1.jpg"), testing::GradientJpeg(kSide, kSide));
    EXPECT_EQ(testing::ReadBytes(out + "\\kept.jpg"), kept);
    const std::vector<TextureRecord> added = RecordsIn(h.folder.file("wood.8tx"));
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(JpegIn(h.folder.file("wood.8tx"), added[0]), photo);
    EXPECT_EQ(added[0].header.id, TextureChecksum(photo.data(), photo.size()));
    EXPECT_EQ(added[0].header.width, 50);
    EXPECT_EQ(added[0].header.height, 40);

    // The dialogs were asked as the editor asks, and the folders are remembered.
    ASSERT_GE(h.files.requests.size(), 2u);
    EXPECT_EQ(h.files.requests[0].title, "Choose a pattern file");
    EXPECT_EQ(h.files.requests[0].filterPattern, "*.jpg;*.8tx");
    EXPECT_EQ(h.files.requests[1].title, "Choose a file name");
    EXPECT_EQ(h.files.requests[1].fileName, "wood.jpg");
    EXPECT_EQ(h.files.requests[1].filterPattern, "*.jpg;");
    EXPECT_EQ(ReadFolderSetting(h.registry, "TexturesImportDir"), pictures + "\\");
    EXPECT_EQ(ReadFolderSetting(h.registry, "TexturesExportDir"), out + "\\");
    EXPECT_EQ(h.files.requests.back().initialFolder, out + "\\");
    ASSERT_EQ(h.messages.shown.size(), 1u);
    EXPECT_EQ(h.messages.shown[0].caption, "kept.jpg");
}

TEST(MainDialogEditor, RefusalsKeepTheEditorOpenAndTheFiles) {
    MainDialogHarness h;
    testing::RecordSpec factory = testing::GradientRecord("Fac", 12, 12, 130000000000000000ull + 100000000ull);
    factory.flags = kFactoryFlag;
    ASSERT_TRUE(testing::WriteBytes(h.folder.file("factory.8tx"), testing::MakeRecord(factory)));
    RebuildLibrary(h, "");
    const int factoryCell = h.library->count() - 1;
    ASSERT_STREQ(h.library->displayed(factoryCell)->header.name, "Fac");
    testing::TempFolder temp;
    const std::string pictures = PicturesFolder(temp);
    const Bytes photo = testing::GradientJpeg(16, 16);
    ASSERT_TRUE(testing::WriteBytes(pictures + "\\mine.jpg", photo));
    ASSERT_TRUE(testing::WriteBytes(pictures + "\\broken.jpg", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J'}));
    const Bytes library = testing::ReadBytes(h.folder.file("test.8tx"));

    struct Case {
        const char* name;
        int cell;
        std::string import;  // a file imported first, or empty
        int command;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"remove the input image", 1, "", 219, kVirtualPatternRefusal},
        {"remove a factory texture", factoryCell, "", 219, kFactoryPatternRefusal},
        {"remove an imported picture", kFirstTexture, pictures + "\\mine.jpg", 219, kImportedTextureRefusal},
        {"add a picture that did not load", kFirstTexture, pictures + "\\broken.jpg", 220, kNoImageToAddText},
    };
    std::vector<DialogMode> modes;
    std::vector<DialogStep> steps;
    for (const Case& c : cases) {
        steps.push_back([](MainDialogSession& s) { OpenViewer(s); });
        steps.push_back([&c](MainDialogSession& s) { EditCell(s, c.cell); });
        steps.push_back([&, c](MainDialogSession& s) {
            ASSERT_EQ(CurrentDialogMode(), DialogMode::Editor);
            if (!c.import.empty()) {
                h.files.paths = {c.import};
                testing::SendCommand(s, 222);
            }
            testing::SendCommand(s, c.command);
            modes.push_back(CurrentDialogMode());
            testing::Key(s, IDCANCEL);  // back to the viewer
        });
    }
    // The collection's file with its four textures: the question says so; declined, then confirmed.
    steps.push_back([](MainDialogSession& s) { EditCell(s, kFirstTexture + 1); });
    steps.push_back([&](MainDialogSession& s) {
        ASSERT_EQ(CurrentDialogMode(), DialogMode::Editor);
        h.messages.answers = {MessageAnswer::Cancel};
        testing::SendCommand(s, 219);
        modes.push_back(CurrentDialogMode());
        EXPECT_EQ(testing::ReadBytes(h.folder.file("test.8tx")), library);
        testing::SendCommand(s, 219);
        modes.push_back(CurrentDialogMode());
        testing::Key(s, IDCANCEL);
    });
    h.Run(steps);
    EXPECT_FALSE(h.leftOpen);

    // The picture that did not load was named as such when it was imported, before Add refused it.
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        if (c.import == pictures + "\\broken.jpg") expected.push_back(std::string(kNotAPictureText) + "\n" + c.import);
        expected.push_back(c.message);
    }
    ASSERT_EQ(h.messages.shown.size(), expected.size() + 2);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(modes[i], DialogMode::Editor);
    }
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(h.messages.shown[i].text, expected[i]);
        EXPECT_EQ(h.messages.shown[i].caption, "Warning");
        EXPECT_EQ(h.messages.shown[i].icon, MessageIcon::Warning);
    }
    const std::string& question = h.messages.shown[expected.size()].text;
    EXPECT_EQ(question.rfind(h.folder.file("test.8tx"), 0), 0u) << question;
    EXPECT_NE(question.find("This file holds 4 textures"), std::string::npos) << question;
    EXPECT_NE(question.find("Do you really want to delete this file?"), std::string::npos) << question;
    EXPECT_EQ(modes[cases.size()], DialogMode::Editor);
    EXPECT_EQ(modes[cases.size() + 1], DialogMode::Viewer);

    // The user's pictures and the factory file stay; the collection's file went, and its textures left the viewer.
    EXPECT_EQ(testing::ReadBytes(pictures + "\\mine.jpg"), photo);
    EXPECT_TRUE(Exists(h.folder.file("factory.8tx")));
    EXPECT_FALSE(Exists(h.folder.file("test.8tx")));
    for (int k = kFirstTexture; k < h.library->count(); ++k)
        EXPECT_EQ(h.library->displayed(k)->listed, k == factoryCell) << k;
    EXPECT_EQ(ListFilesEndingWith(h.folder.path().c_str(), ".8tx").size(), 1u);  // nothing was added
}

// The dialog as the screen shows it (the client area, read back from the window): rows top down, blue green red.
std::vector<uint8_t> ClientPixels(HWND window) {
    std::vector<uint8_t> pixels(size_t(kMainClientWidth) * kMainClientHeight * 3);
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = TopDownDib24(kMainClientWidth, kMainClientHeight);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, kMainClientWidth, kMainClientHeight, screen, 0, 0, SRCCOPY);
    GdiFlush();
    const size_t stride = (size_t(kMainClientWidth) * 3 + 3) & ~size_t(3);
    for (int y = 0; y < kMainClientHeight; ++y)
        std::copy_n(static_cast<const uint8_t*>(bits) + y * stride, size_t(kMainClientWidth) * 3,
                    pixels.begin() + ptrdiff_t(y) * kMainClientWidth * 3);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return pixels;
}

// A 24-bit BMP of top-down blue-green-red rows.
bool WriteBmp(const std::string& path, const std::vector<uint8_t>& pixels, int width, int height) {
    const uint32_t stride = (uint32_t(width) * 3 + 3) & ~3u;
    Bytes file(54 + size_t(stride) * height, 0);
    auto put32 = [&](size_t at, uint32_t v) { StoreU32(&file[at], v); };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, uint32_t(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(width));
    put32(22, uint32_t(height));  // bottom-up
    StoreU16(&file[26], 1);
    StoreU16(&file[28], 24);
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.begin() + ptrdiff_t(height - 1 - y) * width * 3, size_t(width) * 3,
                    file.begin() + 54 + ptrdiff_t(y) * stride);
    return testing::WriteBytes(path, file);
}

TEST(MainDialogEditor, TheEditorOnScreenWithTheFactoryLibrary) {
    // The editor opened on a factory texture: the window shows button 40's thumbnail at its place, the name box
    // with the texture's name, and the texture tiled over the preview. With VELQUOR_SCREENSHOT_DIR set, the client
    // area is also saved there as main-dialog-editor.bmp.
    MainDialogHarness h(0);
    ASSERT_TRUE(testing::WriteBytes(h.folder.file("Velquor.8tx"),
                                    testing::ReadBytes(std::string(VELQUOR_GENERATED) + "/Velquor.8tx")));
    RebuildLibrary(h, "");
    ASSERT_EQ(h.library->count(), 23);
    constexpr int kStucco = 8;  // display index of "Stucco"
    ASSERT_STREQ(h.library->displayed(kStucco)->header.name, "Stucco");
    std::vector<uint8_t> screen;
    std::vector<int> thumbnail;
    std::wstring name;
    h.Run({[](MainDialogSession& s) { OpenViewer(s); },
           [](MainDialogSession& s) { EditCell(s, kStucco); },
           [&](MainDialogSession& s) {
               ASSERT_EQ(CurrentDialogMode(), DialogMode::Editor);
               testing::SetControl(s, 43, 70);
               testing::SendCommand(s, 2100);
               RedrawWindow(s.window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
           },
           [&](MainDialogSession& s) {
               thumbnail = ButtonPicture(s);
               name = Name(s);
               screen = ClientPixels(s.window);
               testing::Key(s, IDCANCEL);
               testing::Key(s, IDCANCEL);
           }});
    EXPECT_FALSE(h.leftOpen);
    EXPECT_EQ(name, L"Stucco");
    ASSERT_EQ(screen.size(), size_t(kMainClientWidth) * kMainClientHeight * 3);
    ASSERT_EQ(thumbnail.size(), size_t(kFrameSide * kFrameSide * 3));
    for (int j = 0; j < kFrameSide; ++j)
        for (int l = 0; l < kFrameSide; ++l) {
            const uint8_t* p = &screen[(size_t(81 + j) * kMainClientWidth + 645 + l) * 3];
            ASSERT_EQ((std::vector<int>{p[2], p[1], p[0]}), PixelOf(thumbnail, j, l)) << j << "," << l;
        }
    if (const char* folder = std::getenv("VELQUOR_SCREENSHOT_DIR")) {
        EXPECT_TRUE(WriteBmp(std::string(folder) + "\\main-dialog-editor.bmp", screen, kMainClientWidth,
                             kMainClientHeight));
    }
}

}  // namespace
}  // namespace velquor
