// velquor textures list [FILE...] | export ID OUT.jpg [FILE...] | sheet OUT.png [FILE...]
// Without files the collection is built as the plug-in builds it: the program's folder (which holds the factory
// library) and the data folder. With files, only those are read.
#include <png.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "cli/command.h"
#include "textures/texture_file.h"
#include "textures/texture_library.h"
#include "textures/texture_slot.h"

namespace velquor::cli {
namespace {

// Printed by RunTextures whenever the subcommand is unknown or has too few arguments.
constexpr char kUsage[] =
    "usage: velquor textures list [FILE...]\n"
    "       velquor textures export ID OUT.jpg [FILE...]\n"
    "       velquor textures sheet OUT.png [FILE...]";

// The collection of the given files, or the default one. Null (after an error message) for an unreadable file.
std::unique_ptr<TextureLibrary> OpenCollection(int fileCount, char** files) {
    if (fileCount == 0) {
        auto library = std::make_unique<TextureLibrary>(kDefaultTextureGrid, ".8tx");
        library->sortForDisplay();
        return library;
    }
    auto library = std::make_unique<TextureLibrary>("", "", kDefaultTextureGrid, ".8tx");
    // Each file is checked by reading its first record before addFile, so a missing or foreign
    // file stops the whole command with its own message instead of being passed on.
    for (int i = 0; i < fileCount; ++i) {
        std::FILE* f = std::fopen(files[i], "rb");
        if (!f) {
            Fail("cannot read '%s'", files[i]);
            return nullptr;
        }
        TextureRecord first;
        // Only the kind of the record at offset 0 matters here; the record read into first is
        // discarded.
        const RecordKind kind = ReadTextureRecord(FileByteSource(f), 0, first);
        std::fclose(f);
        if (kind != RecordKind::Valid) {
            Fail("'%s' is not a texture library%s", files[i], kind == RecordKind::PlainJpeg ? " (it is a JPEG file)" : "");
            return nullptr;
        }
        if (std::strlen(files[i]) >= size_t(kTexturePathMax)) {
            Fail("path too long: '%s'", files[i]);
            return nullptr;
        }
        // A file that leaves the count unchanged is only warned about on stderr; the command goes
        // on with the rest.
        const int before = library->count();
        library->addFile(files[i], false);
        if (library->count() == before)
            std::fprintf(stderr, "velquor: '%s' holds no new texture records\n", files[i]);
    }
    // Sorted in both branches, so the positions from displayed() are the display order that List
    // prints and Sheet lays out.
    library->sortForDisplay();
    return library;
}

// Writes the creation time as UTC, or "-" when gmtime_r fails or the text does not fit; 40 bytes
// hold the 23 characters of a four-digit year with room to spare.
void FormatTime(FileTime time, char* out, size_t size) {
    const std::time_t secs = std::time_t(UnixSecondsFromFileTime(time));
    std::tm tm{};
    if (!gmtime_r(&secs, &tm) || !std::strftime(out, size, "%Y-%m-%d %H:%M:%S UTC", &tm))
        std::snprintf(out, size, "-");
}

int List(int fileCount, char** files) {
    auto library = OpenCollection(fileCount, files);
    if (!library) return 1;
    // Positions are display indices; 0 and 1 are listed although Sheet and Export start at 2. The
    // created column shows "-" for entries with an empty path.
    std::printf("%4s  %-23s %9s  %-8s  %5s  %s\n", "pos", "name", "size", "id", "flags", "created");
    for (int k = 0; k < library->count(); ++k) {
        const TextureImage* e = library->displayed(k);
        char size[24], created[40];
        std::snprintf(size, sizeof size, "%ux%u", unsigned(e->header.width), unsigned(e->header.height));
        FormatTime(e->header.created, created, sizeof created);
        std::printf("%4d  %-23s %9s  %08X  %5u  %s\n", k, e->header.name, size, e->header.id, e->header.flags,
                    e->path[0] ? created : "-");
    }
    return 0;
}

// Accepts hexadecimal with an optional 0x or 0X prefix: "0x1A2B" gives 0x1A2B, while "0x", "12zz"
// and "100000000" (above 32 bits) are refused.
bool ParseId(const char* text, uint32_t& id) {
    if (!text || !*text) return false;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text += 2;
    char* end = nullptr;
    unsigned long long v = std::strtoull(text, &end, 16);
    if (!*text || *end || v > 0xFFFFFFFFull) return false;
    id = uint32_t(v);
    return true;
}

// The JPEG bytes of a collection entry, read from its file.
bool ReadJpegData(const TextureImage& e, std::vector<uint8_t>& data) {
    std::FILE* f = std::fopen(e.path, "rb");
    if (!f) return false;
    FileByteSource source(f);
    // The sum is formed in 64 bits so a large offset cannot wrap past the check; a truncated file
    // fails before anything is read.
    bool ok = uint64_t(e.dataOffset) + e.header.dataSize <= source.size();
    if (ok) {
        data.resize(e.header.dataSize);
        ok = source.readAt(e.dataOffset, data.data(), data.size()) == data.size();
    }
    std::fclose(f);
    return ok;
}

int Export(const char* idText, const char* out, int fileCount, char** files) {
    uint32_t id = 0;
    // The id is checked before OpenCollection, so a bad id fails without reading any library.
    if (!ParseId(idText, id)) return Fail("'%s' is not a texture id (8 hexadecimal digits)", idText);
    if (id == kPlaceholderId || id == kInputImageId) return Fail("id %08X is a virtual pattern without JPEG data", id);
    auto library = OpenCollection(fileCount, files);
    if (!library) return 1;
    const TextureImage* found = nullptr;
    // Searches storage order with entry(), not display order, from index 2; with duplicate ids the
    // first stored entry is exported.
    for (int i = 2; i < library->count() && !found; ++i)
        if (library->entry(i)->id() == id) found = library->entry(i);
    if (!found) return Fail("no texture with id %08X in the collection", id);
    std::vector<uint8_t> data;
    if (!ReadJpegData(*found, data)) return Fail("the JPEG data of '%s' cannot be read from '%s'", found->header.name, found->path);
    std::FILE* f = std::fopen(out, "wb");
    if (!f) return Fail("cannot write '%s'", out);
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // fclose is checked too, as buffered write errors may only show there; a partly written file
    // is removed.
    if (std::fclose(f) != 0 || !ok) {
        std::remove(out);
        return Fail("cannot write '%s'", out);
    }
    return 0;
}

// Writes 8-bit RGB rows of width * 3 bytes each. libpng reports errors by longjmp back to the
// setjmp, where the structures are freed and the partial file is removed.
bool WritePng(const char* path, int width, int height, const std::vector<uint8_t>& rgb) {
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        std::remove(path);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, rgb.data() + size_t(y) * width * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

// A contact sheet of every texture with an image: each cell shows the texture tiled 2 x 2 and scaled to the cell, so
// that seams would show.
int Sheet(const char* out, int fileCount, char** files) {
    auto library = OpenCollection(fileCount, files);
    if (!library) return 1;
    // Seven cells of 180 pixels with 8-pixel gaps make the sheet 7 * 188 + 8 = 1324 pixels wide.
    constexpr int kCell = 180, kGap = 8, kColumns = 7;
    std::vector<TextureImage*> shown;
    for (int k = 2; k < library->count(); ++k) shown.push_back(library->displayed(k));
    if (shown.empty()) return Fail("no textures in the collection");
    // Rows round up: 10 textures need 2 rows, giving a height of 2 * 188 + 8 = 384.
    const int rows = int(shown.size() + kColumns - 1) / kColumns;
    const int width = kColumns * (kCell + kGap) + kGap, height = rows * (kCell + kGap) + kGap;
    // Every byte starts at 40, the dark grey left in the gaps and in empty cells of the last row.
    std::vector<uint8_t> rgb(size_t(width) * height * 3, 40);
    // One slot is reused; select switches it to each texture in turn before sampling.
    TextureSlot slot(0, 0);
    for (size_t n = 0; n < shown.size(); ++n) {
        slot.select(shown[n]);
        const int x0 = kGap + int(n % kColumns) * (kCell + kGap), y0 = kGap + int(n / kColumns) * (kCell + kGap);
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) {
                // Two tiles across the cell: texel = pixel * 2 * size / cell, in 1/64 texel, plus the quarter-pixel
                // offset of the sampler so that pixel centres are hit.
                const int ty = int(int64_t(y) * 2 * slot.height * 64 / kCell) + 16;
                // For a 256-texel-wide texture at x = 90, tx = 90 * 2 * 256 * 64 / 180 + 16 =
                // 16400: exactly one full tile plus the 16/64 offset, so the second tile starts
                // mid-cell.
                const int tx = int(int64_t(x) * 2 * slot.width * 64 / kCell) + 16;
                // sample takes the row before the column.
                const TexelRgb t = slot.sample(ty, tx);
                uint8_t* p = rgb.data() + (size_t(y0 + y) * width + x0 + x) * 3;
                p[0] = t.r;
                p[1] = t.g;
                p[2] = t.b;
            }
    }
    if (!WritePng(out, width, height, rgb)) return Fail("cannot write '%s'", out);
    std::printf("%zu textures, display order, left to right and top to bottom\n", shown.size());
    return 0;
}

int RunTextures(int argc, char** argv) {
    // argv[0] is "textures" and argv[1] the subcommand; the arguments after the fixed ones are the
    // library files.
    if (argc >= 2 && !std::strcmp(argv[1], "list")) return List(argc - 2, argv + 2);
    if (argc >= 4 && !std::strcmp(argv[1], "export")) return Export(argv[2], argv[3], argc - 4, argv + 4);
    if (argc >= 3 && !std::strcmp(argv[1], "sheet")) return Sheet(argv[2], argc - 3, argv + 3);
    return Fail("%s", kUsage);
}

// Registers during static initialisation, before main looks up commands.
CommandRegistration registration("textures", "textures list|export|sheet  the texture collection (list [FILE...])",
                                 RunTextures);

}  // namespace
}  // namespace velquor::cli
