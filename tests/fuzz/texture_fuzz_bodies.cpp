#include "texture_fuzz_bodies.h"

#include <vector>

#include "textures/jpeg_codec.h"
#include "textures/texture_file.h"
#include "textures/texture_slot.h"

namespace velquor {

namespace {
// Touches every pixel through the sampler (corners and tiling included) so that bad geometry shows.
unsigned SampleAll(const TextureSlot& slot) {
    unsigned sum = 0;
    for (int y = -1; y <= slot.height; ++y)
        for (int x = -1; x <= slot.width; ++x) {
            TexelRgb t = slot.sample(y * 64 + 16, x * 64 + 40);
            sum += t.r + t.g + t.b;
        }
    return sum;
}
}  // namespace

// Mutations almost never keep a header checksum right; a copy whose checksums are repaired along the chain of
// records lets the fuzzer reach what lies behind the check.
static std::vector<uint8_t> WithRepairedChecksums(const uint8_t* data, size_t size) {
    std::vector<uint8_t> copy(data, data + size);
    uint64_t offset = 0;
    while (offset + kTextureHeaderSize <= size && LoadU32(copy.data() + offset) == kTextureMagic) {
        uint8_t* raw = copy.data() + offset;
        StoreU32(raw + 84, HeaderChecksumOf(raw));
        offset += kRecordPrefixSize + uint64_t(LoadU32(raw + 80));
    }
    return copy;
}

static void WalkRecords(const uint8_t* data, size_t size);

void FuzzTextureRecords(const uint8_t* data, size_t size) {
    WalkRecords(data, size);
    const std::vector<uint8_t> repaired = WithRepairedChecksums(data, size);
    WalkRecords(repaired.data(), repaired.size());
}

static void WalkRecords(const uint8_t* data, size_t size) {
    MemoryByteSource source(data, size);
    TextureRecord first;
    if (ReadTextureRecord(source, 0, first) == RecordKind::PlainJpeg) {
        CodecImage image;
        image.decode(data, size);
        return;
    }
    for (const TextureRecord& record : ReadAllTextureRecords(source)) {
        const TextureHeader& h = record.header;
        // The slot reads the data only when it lies inside the file.
        if (uint64_t(record.dataOffset) + h.dataSize > size) continue;
        TextureSlot slot(0, 0);
        if (slot.decodeInto(data + record.dataOffset, h.dataSize, h.width, h.height, h.channels)) SampleAll(slot);
    }
}

void FuzzSlotDecode(const uint8_t* data, size_t size) {
    if (size < 5) return;
    const int width = data[0] | (data[1] << 8), height = data[2] | (data[3] << 8), bytesPerPixel = data[4];
    TextureSlot slot(0, 0);
    if (!slot.decodeInto(data + 5, size - 5, width, height, bytesPerPixel)) return;
    SampleAll(slot);
    slot.computeStats();
    slot.encode(50);
}

}  // namespace velquor
