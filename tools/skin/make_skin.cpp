// Draws the skin's bitmaps and the hand cursor into a folder, once per art set (base/screen_scale.h), each file
// named after its resource id: bitmap_<id>.bmp and cursor_<id>.cur (id = ArtSetResourceId(96-DPI id, set)); and the
// installer's own bitmaps and icon into its subfolder "installer" (which must exist). The sets above 96 DPI are
// listed for the resource scripts in art_sets.rc of each folder, to be included by them.
// Usage: velquor-skin OUTPUT_DIR
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/screen_scale.h"
#include "tools/skin/image_files.h"
#include "tools/skin/installer_art.h"
#include "tools/skin/skin_art.h"
#include "ui/skin/skin_catalog.h"

using namespace velquor;
using namespace velquor::skin;

namespace {

bool Fail(const std::string& what) {
    std::fprintf(stderr, "velquor-skin: %s\n", what.c_str());
    return false;
}

std::string BitmapName(int id, int set) { return "bitmap_" + std::to_string(ArtSetResourceId(uint32_t(id), set)) + ".bmp"; }

// One resource script line per scaled resource: `id TYPE "folder/file"`.
struct RcLines {
    std::string text;
    void add(uint32_t id, const char* type, const std::string& path) {
        text += std::to_string(id) + " " + type + " \"" + path + "\"\n";
    }
};

bool WriteText(const std::string& path, const std::string& text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

bool DrawSkin(const std::string& dir, int set, RcLines& rc) {
    const ScreenScale scale(kArtSetDpi[set]);
    for (size_t i = 0; i < kSkinBitmapCount; ++i) {
        const SkinBitmapEntry& entry = kSkinBitmaps[i];
        Canvas canvas(entry.width, entry.height, scale);
        if (!DrawSkinPicture(entry.id, canvas)) return Fail("no picture for bitmap " + std::to_string(entry.id));
        const std::string path = dir + "/" + BitmapName(entry.id, set);
        if (!WriteBitmap(path, canvas.deviceWidth(), canvas.deviceHeight(), canvas.flatten(kMatte), entry.depth))
            return Fail("cannot write " + path);
        if (set) rc.add(ArtSetResourceId(uint32_t(entry.id), set), "BITMAP", path);
    }
    const uint32_t cursorId = ArtSetResourceId(kSkinHandCursor, set);
    const std::string cursor = dir + "/cursor_" + std::to_string(cursorId) + ".cur";
    if (!WriteCursor(cursor, HandCursorRowsAt(scale), scale.Px(kHandCursorSize), scale.Px(kHandHotX),
                     scale.Px(kHandHotY)))
        return Fail("cannot write " + cursor);
    if (set) rc.add(cursorId, "CURSOR", cursor);
    return true;
}

bool DrawInstaller(const std::string& dir, int set, RcLines& rc) {
    const ScreenScale scale(kArtSetDpi[set]);
    for (size_t i = 0; i < kInstallerBitmapCount; ++i) {
        const InstallerBitmapEntry& entry = kInstallerBitmaps[i];
        Canvas canvas(entry.width, entry.height, scale);
        Rgb matte = kMatte;
        if (!DrawInstallerPicture(entry.id, canvas, matte))
            return Fail("no picture for installer bitmap " + std::to_string(entry.id));
        const std::string path = dir + "/" + BitmapName(entry.id, set);
        if (!WriteBitmap(path, canvas.deviceWidth(), canvas.deviceHeight(), canvas.flatten(matte), 24))
            return Fail("cannot write " + path);
        if (set) rc.add(ArtSetResourceId(uint32_t(entry.id), set), "BITMAP", path);
    }
    return true;
}

// The program icon at the sizes Windows asks for: below 32 pixels the drawing is made smaller, from 32 on it is
// drawn at the scale that gives the size.
bool DrawIcon(const std::string& path) {
    std::vector<std::unique_ptr<Canvas>> canvases;
    std::vector<const Canvas*> images;
    for (int size : {16, 24, 32, 48, 64, 256}) {
        if (size < kInstallerIconSize)
            canvases.push_back(std::make_unique<Canvas>(size, size));
        else
            canvases.push_back(std::make_unique<Canvas>(kInstallerIconSize, kInstallerIconSize,
                                                        ScreenScale(kBaseDpi * size / kInstallerIconSize)));
        DrawInstallerIcon(*canvases.back());
        images.push_back(canvases.back().get());
    }
    return WriteIcon(path, images) || Fail("cannot write " + path);
}

const char* const kRcHeader =
    "// Drawn by velquor-skin: the art sets above 96 DPI (resource id = 96-DPI id + set * 1000).\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: velquor-skin OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::string installer = dir + "/installer";
    RcLines skinRc, installerRc;
    skinRc.text = installerRc.text = kRcHeader;
    for (int set = 0; set < kArtSetCount; ++set)
        if (!DrawSkin(dir, set, skinRc) || !DrawInstaller(installer, set, installerRc)) return 1;
    if (!DrawIcon(installer + "/installer.ico")) return 1;
    if (!WriteText(dir + "/art_sets.rc", skinRc.text)) return Fail("cannot write " + dir + "/art_sets.rc"), 1;
    if (!WriteText(installer + "/art_sets.rc", installerRc.text))
        return Fail("cannot write " + installer + "/art_sets.rc"), 1;
    return 0;
}
