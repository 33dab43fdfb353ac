#include "ui/skin/bitmap_face_96.h"

#include <string>

namespace velquor {

namespace {

constexpr char kFace[] = "MS Sans Serif";
std::wstring g_loaded;  // the strikes' file while this process has it loaded

HFONT MakeFace(int height, bool underline) {
    return CreateFontA(height, 0, 0, 0, 0, FALSE, underline ? TRUE : FALSE, FALSE, 0, 0, 0, 0, 0, kFace);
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
    HFONT font = MakeFace(height, underline);
    if (!font || HasCells(font, height) || !LoadStrikes96()) return font;
    HFONT again = MakeFace(height, underline);
    if (!again) return font;
    DeleteObject(font);
    return again;
}

void ReleaseBitmapFace96() {
    if (g_loaded.empty()) return;
    RemoveFontResourceExW(g_loaded.c_str(), FR_PRIVATE, nullptr);
    g_loaded.clear();
}

}  // namespace velquor
