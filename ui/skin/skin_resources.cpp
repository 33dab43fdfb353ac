#include "ui/skin/skin_resources.h"

#include <initializer_list>
#include <vector>

#include "ui/skin/bitmap_face_96.h"
#include "ui/skin/skin_catalog.h"

namespace velquor {

namespace {

constexpr int kFontHeight = 13;
constexpr size_t kFontSlots = 8;  // scales whose fonts are kept while no window holds them

struct FontSlot {
    int dpi;
    HFONT normal;
    HFONT underlined;
    int holders;        // windows drawing at this scale: their fonts are never deleted under them
    unsigned long age;  // when the slot was made, for choosing the oldest free one to remake
};

// The first slot is the 96-DPI one, made by EnsureSkinResources and kept until the module unloads.
std::vector<FontSlot> g_fonts;
unsigned long g_fontAge = 0;
HCURSOR g_cursors[kArtSetCount] = {};
HMODULE g_cursorModule = nullptr;
int g_cursorId = 0;
HMODULE g_resourceModule = nullptr;

HFONT MakeOutlineFont(int height, bool underline, const char* face, int width = 0) {
    return CreateFontA(height, width, 0, 0, FW_NORMAL, FALSE, underline ? TRUE : FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, VARIABLE_PITCH | FF_SWISS, face);
}

constexpr int kLettersWidthAt13 = 383;  // kLetters in the 96-DPI "MS Sans Serif" of height 13
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// The width of the letters and digits in `font`, and its average character width.
int LettersWidth(HFONT font, int* average = nullptr) {
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return 0;
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE size = {};
    GetTextExtentPoint32A(dc, kLetters, int(sizeof kLetters - 1), &size);
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    if (average) *average = metrics.tmAveCharWidth;
    SelectObject(dc, previous);
    DeleteDC(dc);
    return int(size.cx);
}

// True when the font mapper gave `font` the face asked for rather than a substitute.
bool HasFace(HFONT font, const char* face) {
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return false;
    HGDIOBJ previous = SelectObject(dc, font);
    char name[LF_FACESIZE] = {};
    GetTextFaceA(dc, LF_FACESIZE, name);
    SelectObject(dc, previous);
    DeleteDC(dc);
    return lstrcmpiA(name, face) == 0;
}

HFONT MakeUiFont(const ScreenScale& scale, bool underline) { return CreateSkinFont(kFontHeight, scale, underline); }

// The fonts of the scale, made on first use. Beyond kFontSlots scales the oldest slot that no window holds is made
// again for the new scale; when every one is held the cache grows, since a window's fonts live as long as it does.
FontSlot& SlotFor(const ScreenScale& scale) {
    for (FontSlot& slot : g_fonts)
        if (slot.dpi == scale.dpi()) return slot;
    FontSlot* reuse = nullptr;
    if (g_fonts.size() >= kFontSlots) {
        for (size_t i = 1; i < g_fonts.size(); ++i)
            if (g_fonts[i].holders == 0 && (!reuse || g_fonts[i].age < reuse->age)) reuse = &g_fonts[i];
    }
    if (reuse) {
        if (reuse->normal) DeleteObject(reuse->normal);
        if (reuse->underlined) DeleteObject(reuse->underlined);
    } else {
        g_fonts.push_back(FontSlot{});
        reuse = &g_fonts.back();
    }
    *reuse = {scale.dpi(), MakeUiFont(scale, false), MakeUiFont(scale, true), 0, ++g_fontAge};
    return *reuse;
}

}  // namespace

HFONT CreateSkinFont(int height, const ScreenScale& scale, bool underline) {
    if (scale.unit()) return CreateBitmapFace96(height, underline);
    // The bitmap face has no strikes beyond 20 pixels; its outline twin "Microsoft Sans Serif" has the same widths.
    // Where the twin is missing (Wine), Tahoma, the other face of the same size and family that Windows dialogs use.
    // A face wider than the bitmap face is narrowed to its widths times the scale, so that texts keep their room.
    const int scaled = scale.Px(height);
    // The bitmap face's own width cannot be measured here: on a screen set above 96 DPI the font mapper answers
    // its name with another face. Its letters and digits are 383 pixels wide at height 13.
    const int target = scale.Px(kLettersWidthAt13 * height / kFontHeight);
    // The first of the faces that is there; none of them: whatever sans serif the mapper offers for the first.
    const char* chosen = "Microsoft Sans Serif";
    HFONT font = nullptr;
    for (const char* face : {"Microsoft Sans Serif", "Tahoma", "Arial"}) {
        font = MakeOutlineFont(scaled, underline, face);
        if (font && HasFace(font, face)) {
            chosen = face;
            break;
        }
        if (font) DeleteObject(font);
        font = nullptr;
    }
    if (!font) font = MakeOutlineFont(scaled, underline, chosen);
    int average = 0;
    const int width = font ? LettersWidth(font, &average) : 0;
    if (!font || target <= 0 || width <= target + target / 50 || average <= 0) return font;
    DeleteObject(font);
    return MakeOutlineFont(scaled, underline, chosen, average * target / width);
}

HFONT SkinNormalFont(const ScreenScale& scale) {
    if (g_fonts.empty()) return nullptr;  // nothing before the first AttachWindow
    return SlotFor(scale).normal;
}

HFONT SkinUnderlinedFont(const ScreenScale& scale) {
    if (g_fonts.empty()) return nullptr;
    return SlotFor(scale).underlined;
}

void SkinFontHold::hold(const ScreenScale& scale) {
    if (held_ && dpi_ == scale.dpi()) return;
    if (g_fonts.empty()) return;  // no fonts before EnsureSkinResources
    ++SlotFor(scale).holders;
    const bool had = held_;
    const int previous = dpi_;
    held_ = true;
    dpi_ = scale.dpi();
    if (had) ReleaseHold(previous);
}

void SkinFontHold::release() {
    if (held_) ReleaseHold(dpi_);
    held_ = false;
}

void SkinFontHold::ReleaseHold(int dpi) {
    for (FontSlot& slot : g_fonts)
        if (slot.dpi == dpi && slot.holders > 0) --slot.holders;
}

HCURSOR SkinHandCursor(const ScreenScale& scale) {
    const int set = scale.ArtSet();
    if (!g_cursors[set] && g_cursorId) {
        HMODULE module = g_cursorModule ? g_cursorModule : SkinResourceModule();
        if (set == 0) {
            g_cursors[0] = LoadCursorA(module, MAKEINTRESOURCEA(g_cursorId));
        } else {
            g_cursors[set] = static_cast<HCURSOR>(LoadImageA(module,
                                                             MAKEINTRESOURCEA(ArtSetResourceId(g_cursorId, set)),
                                                             IMAGE_CURSOR, HandCursorSize(set), HandCursorSize(set),
                                                             LR_DEFAULTCOLOR | LR_SHARED));
        }
    }
    if (g_cursors[set]) return g_cursors[set];
    return set ? SkinHandCursor(ScreenScale()) : nullptr;
}

void EnsureSkinResources(HMODULE module, int cursorId) {
    if (g_fonts.empty())
        g_fonts.push_back({kBaseDpi, MakeUiFont(ScreenScale(), false), MakeUiFont(ScreenScale(), true), 0, ++g_fontAge});
    if (!g_cursorId) {
        g_cursorModule = module;
        g_cursorId = cursorId;
        SkinHandCursor(ScreenScale());
    }
}

void ReleaseSkinResources() {
    for (FontSlot& slot : g_fonts) {
        if (slot.normal) DeleteObject(slot.normal);
        if (slot.underlined) DeleteObject(slot.underlined);
    }
    ReleaseBitmapFace96();
    g_fonts.clear();
    // Cursors loaded from the module's resources are shared, not destroyed.
    for (HCURSOR& cursor : g_cursors) cursor = nullptr;
    g_cursorModule = nullptr;
    g_cursorId = 0;
}

HMODULE SkinResourceModule() { return g_resourceModule ? g_resourceModule : GetModuleHandleA(nullptr); }

void SetSkinResourceModule(HMODULE module) { g_resourceModule = module; }

HDC GetSkinWindowDc(HWND window, const ScreenScale& scale) {
    HDC dc = GetDC(window);
    if (!dc) return nullptr;
    if (HFONT font = SkinNormalFont(scale)) SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    return dc;
}

}  // namespace velquor
