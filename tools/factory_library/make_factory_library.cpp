// Writes the factory texture library: 21 records in alphabetical order, each an image drawn here, encoded as a
// baseline JPEG of a fixed length and id, with a 40 x 40 thumbnail and its colour statistics.
// Usage: make_factory_library OUT.8tx [--verbose]
#include <cstdio>
#include <cstring>
#include <vector>

#include "factory_textures.h"
#include "jpeg_fit.h"
#include "presets/factory_texture_ids.h"
#include "textures/texture_file.h"
#include "textures/texture_slot.h"

namespace {

struct FactoryTexture {
    const char* name;
    uint32_t id;
    int width, height;
    uint32_t dataSize;
    int position;  // place in the display order after the two virtual patterns
    art::Image (*draw)(int, int);
};

const FactoryTexture kTextures[] = {
    {"Background 03", velquor::kBackground03Id, 200, 200, 10126, 1, art::DrawBackground03},
    {"Background 04", velquor::kBackground04Id, 200, 200, 9402, 21, art::DrawBackground04},
    {"Background 05", velquor::kBackground05Id, 200, 200, 9630, 2, art::DrawBackground05},
    {"Background 06", velquor::kBackground06Id, 200, 200, 6189, 3, art::DrawBackground06},
    {"Background 07", velquor::kBackground07Id, 200, 200, 7381, 4, art::DrawBackground07},
    {"Background 09", velquor::kBackground09Id, 200, 200, 3507, 5, art::DrawBackground09},
    {"Cells Green", velquor::kCellsGreenId, 200, 200, 38857, 6, art::DrawCellsGreen},
    {"Chess Board 2", velquor::kChessBoard2Id, 80, 80, 11672, 12, art::DrawChessBoard},
    {"Flowers", velquor::kFlowersId, 194, 187, 40159, 9, art::DrawFlowers},
    {"Framework", velquor::kFrameworkId, 269, 265, 52677, 10, art::DrawFramework},
    {"Gray 14", velquor::kGray14Id, 200, 200, 24274, 8, art::DrawGray14},
    {"Heap", velquor::kHeapId, 246, 222, 34272, 11, art::DrawHeap},
    {"Stucco", velquor::kStuccoId, 400, 400, 76492, 7, art::DrawStucco},
    {"TileU0015", velquor::kTileU0015Id, 300, 300, 41388, 14, art::DrawTileSquares},
    {"TileU0023", velquor::kTileU0023Id, 300, 300, 32341, 15, art::DrawTileBricks},
    {"TileU0028", velquor::kTileU0028Id, 300, 300, 34897, 16, art::DrawTileScales},
    {"TileU0042", velquor::kTileU0042Id, 300, 300, 40415, 17, art::DrawTileWeave},
    {"TileU0051", velquor::kTileU0051Id, 300, 300, 41717, 18, art::DrawTileMarble},
    {"TileU0055", velquor::kTileU0055Id, 300, 300, 39357, 13, art::DrawTileMosaic},
    {"TileU0059", velquor::kTileU0059Id, 300, 300, 41637, 19, art::DrawTileRipples},
    {"TileU0062", velquor::kTileU0062Id, 300, 300, 44002, 20, art::DrawTileCobbles},
};

// Creation times: 2007-02-25 09:12 UTC onwards, 95 minutes apart in display order, all on 25 and 26 February.
constexpr int64_t kFirstCreated = 1172394720;

velquor::FileTime CreatedAt(int position) {
    return velquor::FileTimeFromUnixSeconds(kFirstCreated + int64_t(position - 1) * 95 * 60 + (position * 37) % 60);
}

// The thumbnail frames the central square of the decoded texture, averaged down to 40 x 40; blue, green, red, with
// the lowest bit of red cleared as every thumbnail the system writes has it.
void MakeThumbnail(const velquor::TextureSlot& slot, uint8_t out[velquor::kThumbnailSize]) {
    const int side = slot.width < slot.height ? slot.width : slot.height;
    const int x0 = (slot.width - side) / 2, y0 = (slot.height - side) / 2;
    for (int ty = 0; ty < velquor::kThumbnailSide; ++ty)
        for (int tx = 0; tx < velquor::kThumbnailSide; ++tx) {
            const int xa = x0 + tx * side / 40, xb = x0 + (tx + 1) * side / 40;
            const int ya = y0 + ty * side / 40, yb = y0 + (ty + 1) * side / 40;
            int sum[3] = {0, 0, 0}, n = 0;
            for (int y = ya; y < yb; ++y)
                for (int x = xa; x < xb; ++x, ++n)
                    for (int c = 0; c < 3; ++c) sum[c] += slot.pixels[y * slot.rowStride + x * slot.bytesPerPixel + c];
            uint8_t* t = out + (ty * velquor::kThumbnailSide + tx) * 3;
            t[0] = uint8_t(sum[2] / n);
            t[1] = uint8_t(sum[1] / n);
            t[2] = uint8_t((sum[0] / n) & 0xFE);
        }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_factory_library OUT.8tx [--verbose]\n");
        return 2;
    }
    const bool verbose = argc > 2 && std::strcmp(argv[2], "--verbose") == 0;
    std::vector<uint8_t> file;
    for (const FactoryTexture& t : kTextures) {
        const art::Image image = t.draw(t.width, t.height);
        FittedJpeg jpeg;
        if (!FitJpeg(image, t.dataSize, t.id, jpeg)) {
            std::fprintf(stderr, "make_factory_library: cannot fit \"%s\" into %u bytes with id %08X\n", t.name,
                         t.dataSize, t.id);
            return 1;
        }
        velquor::TextureSlot slot(0, 0);
        if (!slot.decodeInto(jpeg.bytes.data(), jpeg.bytes.size(), t.width, t.height, 3)) {
            std::fprintf(stderr, "make_factory_library: \"%s\" does not decode\n", t.name);
            return 1;
        }
        uint8_t thumbnail[velquor::kThumbnailSize];
        MakeThumbnail(slot, thumbnail);

        velquor::NewTextureRecord record;
        record.name = t.name;
        record.flags = velquor::kFactoryFlag;
        record.sourceId = t.id;
        record.width = uint16_t(t.width);
        record.height = uint16_t(t.height);
        record.channels = 3;
        record.formatTag = velquor::kStoredFormatTag;
        record.stats = slot.computeStats();
        record.created = CreatedAt(t.position);
        record.stampMinutes = velquor::StampMinutesOf(record.created);
        record.thumbnail = thumbnail;
        record.jpeg = jpeg.bytes.data();
        record.jpegSize = uint32_t(jpeg.bytes.size());
        velquor::AppendTextureRecord(record, file);
        if (verbose)
            std::fprintf(stderr, "%-14s quality %3d, image %6zu bytes, padding %6zu bytes\n", t.name, jpeg.quality,
                         jpeg.bytes.size() - jpeg.padding, jpeg.padding);
    }
    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f) {
        std::fprintf(stderr, "make_factory_library: cannot write %s\n", argv[1]);
        return 1;
    }
    bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    if (std::fclose(f) != 0 || !ok) {
        std::fprintf(stderr, "make_factory_library: cannot write %s\n", argv[1]);
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
