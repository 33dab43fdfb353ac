#include "textures/texture_import.h"

#include <cstdio>
#include <vector>

#include "platform/file_system.h"
#include "textures/jpeg_codec.h"
#include "textures/texture_file.h"

namespace velquor {

namespace {
// The texture slots keep sizes in 16-bit signed fields.
constexpr int kMaxSide = 0x7FFF;
}  // namespace

bool ImportedImageIsSound(const TextureImage& entry) {
    const TextureHeader& h = entry.header;
    if (entry.noImage || !entry.path[0] || h.magic != kTextureMagic) return false;
    if (h.channels != 3 && h.channels != 4) return false;
    if (h.width == 0 || h.height == 0 || h.width > kMaxSide || h.height > kMaxSide || h.dataSize == 0) return false;
    if (!PlausibleImageSize(h.width, h.height, h.channels, h.dataSize)) return false;

    std::FILE* file = OpenFileByName(entry.path, "rb");
    if (!file) return false;
    std::vector<uint8_t> data;
    {
        FileByteSource source(file);
        if (uint64_t(entry.dataOffset) + h.dataSize <= source.size()) {
            data.resize(h.dataSize);
            if (source.readAt(entry.dataOffset, data.data(), data.size()) != data.size()) data.clear();
        }
    }
    std::fclose(file);
    if (data.empty()) return false;

    // The JPEG's own size decides: a header that claims another size would make the slot read the wrong pixels.
    CodecImage image;
    return image.decode(data.data(), data.size()) && image.width() == h.width && image.height() == h.height;
}

bool ImportTextureFile(const char* path, TextureImage& entry) {
    entry.load(path ? path : "", 0);
    const bool sound = path && *path && ImportedImageIsSound(entry);
    if (!sound) entry.load(nullptr, 0);  // the placeholder, which the editor shows in its colour
    entry.header.id = kPlaceholderId;
    return sound;
}

std::string ImportedTitleName(const std::string& title) {
    const size_t dot = title.find('.', 1);
    return dot == std::string::npos ? title : title.substr(0, dot);
}

}  // namespace velquor
