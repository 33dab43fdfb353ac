#include "ui/skin/bitmap_face_96.h"

#include <string>

namespace velquor {

namespace {

constexpr char kFace[] = "MS Sans Serif";
std::wstring g_loaded;  // the strikes' file while this process has it loaded

// precision: OUT_DEFAULT_PRECIS, or OUT_RASTER_PRECIS for a request the font mapper has not answered before (Wine
// keeps the answer to a font request it has realised and gives it again, even after more strikes were loaded).
HFONT MakeFace(int height, bool underline, BYTE precision = OUT_DEFAULT_PRECIS) {
    return CreateFontA(height, 0, 0, 0, 0, FALSE, underline ? TRUE : FALSE, FALSE, 0, precision, 0, 0, 0, kFace);
}

int CALLBACK NoteStrikes96(const LOGFONTA*, const TEXTMETRICA* metrics, DWORD type, LPARAM found) {
    if ((type & RASTER_FONTTYPE) && metrics->tmDigitizedAspectY == 96) *reinterpret_cast<bool*>(found) = true;
    return 1;
}

// Whether the system has the face's strikes made for 96 DPI, asked without realising a font.
bool HasStrikes96() {
    HDC dc = GetDC(nullptr);
    if (!dc) return false;
    LOGFONTA wanted = {};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(wanted.lfFaceName, kFace, LF_FACESIZE);
    bool found = false;
    EnumFontFamiliesExA(dc, &wanted, NoteStrikes96, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, dc);
    return found;
}

// Whether the font mapper gave the face its cells of `height` pixels.
bool HasCells(HFONT font, int height) {
    HDC dc = font ? CreateCompatibleDC(nullptr) : nullptr;
    if (!dc) return false;
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICA metrics = {};
    char name[LF_FACESIZE] = {};
    const bool measured = GetTextMetricsA(dc, &metrics) && GetTextFaceA(dc, LF_FACESIZE, name) > 0;
    SelectObject(dc, previous);
    DeleteDC(dc);
    return measured && metrics.tmHeight == height && lstrcmpiA(name, kFace) == 0;
}

// The face's 96-DPI strikes, in the system's font folder (as Windows and Wine install them).
bool LoadStrikes96() {
    if (!g_loaded.empty()) return true;
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetWindowsDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return false;
    const std::wstring file = std::wstring(folder) + L"\\Fonts\\sserife.fon";
    if (AddFontResourceExW(file.c_str(), FR_PRIVATE, nullptr) == 0) return false;
    g_loaded = file;
    return true;
}

}  // namespace

HFONT CreateBitmapFace96(int height, bool underline) {
    // The strikes are loaded before the first request where they are missing, so that no answer without them is kept.
    if (!HasStrikes96()) LoadStrikes96();
    HFONT font = MakeFace(height, underline);
    if (!font || HasCells(font, height)) return font;
    // An earlier answer to the same request, made before the strikes were there: asked again in another form.
    if (!LoadStrikes96()) return font;
    HFONT again = MakeFace(height, underline, OUT_RASTER_PRECIS);
    if (!again || !HasCells(again, height)) {
        if (again) DeleteObject(again);
        return font;
    }
    DeleteObject(font);
    return again;
}

void ReleaseBitmapFace96() {
    if (g_loaded.empty()) return;
    RemoveFontResourceExW(g_loaded.c_str(), FR_PRIVATE, nullptr);
    g_loaded.clear();
}

}  // namespace velquor
