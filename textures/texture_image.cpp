#include "textures/texture_image.h"

#include <cstdio>
#include <cstring>

#include "platform/file_system.h"
#include "platform/module_resources.h"
#include "textures/borrowed_image.h"
#include "textures/jpeg_codec.h"

namespace velquor {

namespace {
constexpr char kPlaceholderName[] = "default raw";
constexpr char kInputImageName[] = "Input Image";

bool IsSeparator(char c) {
#ifdef _WIN32
    return c == '\\' || c == '/';
#else
    return c == '/';
#endif
}

void CopyPath(char (&dst)[kTexturePathMax], const char* src) {
    std::snprintf(dst, sizeof dst, "%s", src ? src : "");
}

uint8_t ThumbnailSample(const BorrowedImage& img, int row64, int col64, int channel) {
    // Bilinear sample at 1/64 pixel, tiling like a texture slot (the thumbnail stays inside the image anyway).
    const int W = img.width, H = img.height;
    int ys = row64 - 16, xs = col64 - 16;
    int cy = ys >> 6, cx = xs >> 6, fy = ys & 63, fx = xs & 63;
    int r0 = ((cy % H) + H) % H, c0 = ((cx % W) + W) % W;
    int r1 = (r0 + 1) % H, c1 = (c0 + 1) % W;
    auto px = [&](int r, int c) { return int(img.pixels[size_t(r) * img.rowStride + size_t(c) * img.bytesPerPixel + channel]); };
    int v = (64 - fx) * (64 - fy) * px(r0, c0) + fx * (64 - fy) * px(r0, c1) + (64 - fx) * fy * px(r1, c0) +
            fx * fy * px(r1, c1);
    return uint8_t(v / 4096);
}
}  // namespace

void TextureBaseName(const char* path, char out[kTextureNameField]) {
    std::memset(out, 0, kTextureNameField);
    if (!path) return;
    const char* base = path;
    for (const char* p = path; *p; ++p)
        if (IsSeparator(*p)) base = p + 1;
    for (size_t i = 0; i + 1 < kTextureNameField && base[i] && base[i] != '.'; ++i) out[i] = base[i];
}

void TextureImage::load(const char* path, uint32_t offset) {
    listed = true;
    noImage = false;
    inputImageState = 0;
    dataOffset = 0;
    nextOffset = 0;
    header = TextureHeader();
    header.created = CurrentFileTime();  // a file record brings its own
    std::memset(this->path, 0, sizeof this->path);
    std::memset(frame, 0, sizeof frame);
    drawFrameRings();
    if (!path)
        loadPlaceholder();
    else if (path[0] == ':')
        loadInputImage();
    else
        loadFromFile(path, offset);
}

void TextureImage::drawFrameRings() {
    for (int y = 0; y < kFrameSide; ++y)
        for (int x = 0; x < kFrameSide; ++x) {
            bool outer = x == 0 || y == 0 || x == kFrameSide - 1 || y == kFrameSide - 1;
            bool second = !outer && (x == 1 || y == 1 || x == kFrameSide - 2 || y == kFrameSide - 2);
            uint8_t* p = frame + (y * kFrameSide + x) * 3;
            if (outer) p[0] = p[1] = p[2] = 0;
            if (second) p[0] = p[1] = p[2] = 254;
        }
}

void TextureImage::putThumbnail(const uint8_t* thumbnail) {
    for (int y = 0; y < kThumbnailSide; ++y)
        std::memcpy(frame + ((y + 2) * kFrameSide + 2) * 3, thumbnail + y * kThumbnailSide * 3, kThumbnailSide * 3);
}

void TextureImage::loadPlaceholder() {
    header.magic = kTextureMagic;
    header.id = kPlaceholderId;
    SetTextureName(header, kPlaceholderName);
    header.width = 1;
    header.height = 1;
    header.channels = 1;
    header.formatTag = kPlaceholderFormatTag;
    header.stats = PlaceholderColourStats();
    uint8_t thumb[kThumbnailSize];
    for (size_t i = 0; i < kThumbnailSize; i += 3) {
        thumb[i] = kPlaceholderBlue;
        thumb[i + 1] = kPlaceholderGreen;
        thumb[i + 2] = kPlaceholderRed;
    }
    putThumbnail(thumb);
    noImage = true;
}

void TextureImage::loadInputImage() {
    header.magic = kTextureMagic;
    header.id = kInputImageId;
    SetTextureName(header, kInputImageName);
    header.formatTag = kStoredFormatTag;
    noImage = true;
    inputImageState = 1;
    BorrowedImage img = FilteredImage();
    if (img.empty()) return;
    header.width = uint16_t(img.width);
    header.height = uint16_t(img.height);
    header.channels = uint16_t(img.bytesPerPixel);
    // The central square, scaled to 40 x 40: step s in 1/1024 pixel.
    const int64_t side = img.width < img.height ? img.width : img.height;
    const int64_t s = side * 1024 / kThumbnailSide;
    const int64_t x0 = ((int64_t(img.width) * 1024 - kThumbnailSide * s) / 1024) / 2;
    const int64_t y0 = ((int64_t(img.height) * 1024 - kThumbnailSide * s) / 1024) / 2;
    uint8_t thumb[kThumbnailSize];
    for (int i = 0; i < kThumbnailSide; ++i)
        for (int j = 0; j < kThumbnailSide; ++j) {
            int row = int(y0 * 64 + (i * s * 64) / 1024);
            int col = int(x0 * 64 + (j * s * 64) / 1024);
            uint8_t* t = thumb + (i * kThumbnailSide + j) * 3;
            t[0] = uint8_t(ThumbnailSample(img, row, col, 2) & 0xFE);
            t[1] = ThumbnailSample(img, row, col, 1);
            t[2] = ThumbnailSample(img, row, col, 0);
        }
    putThumbnail(thumb);
}

void TextureImage::loadFromFile(const char* filePath, uint32_t offset) {
    // The entry keeps its path for the texture slots: one that does not fit counts as unreadable, since a cut path
    // could name another file.
    std::FILE* file = std::strlen(filePath) < sizeof path ? OpenFileByName(filePath, "rb") : nullptr;
    TextureRecord record;
    RecordKind kind = RecordKind::Invalid;
    uint64_t fileSize = 0;
    if (file) {
        FileByteSource source(file);
        fileSize = source.size();
        kind = ReadTextureRecord(source, offset, record);
        std::fclose(file);
    }
    if (kind == RecordKind::Valid) {
        header = record.header;
        CopyPath(path, filePath);
        putThumbnail(record.thumbnail);
        dataOffset = record.dataOffset;
        nextOffset = record.nextOffset;
        return;
    }
    if (kind == RecordKind::PlainJpeg) {
        CodecImage image;
        if (fileSize <= 0xFFFFFFFFull && image.loadFile(filePath)) {
            header.magic = kTextureMagic;
            header.formatTag = kStoredFormatTag;
            header.dataSize = uint32_t(fileSize);
            header.width = uint16_t(image.width());
            header.height = uint16_t(image.height());
            header.channels = 3;
            TextureBaseName(filePath, header.name);
            CopyPath(path, filePath);
            return;  // id 0, flags 0, no thumbnail: only the texture editor uses such an entry
        }
    }
    loadPlaceholder();
    header.created = CurrentFileTime();
}

}  // namespace velquor
