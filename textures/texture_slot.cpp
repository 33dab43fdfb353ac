/*
 * Loads, borrows and samples the image behind one texture slot, and keeps the dialog's selector
 * controls in step with it. select drops the old image, then either borrows the caller's input
 * image or reads the record's JPEG bytes from its file and decodes them into owned_ through
 * decodeInto. pixels, width, height, bytesPerPixel and rowStride describe the current image, and
 * ownsPixels says whether it is owned. The dialog is reached only through the pointer
 * PublishTextureSlotDialog sets.
 */
#include "textures/texture_slot.h"

#include <cstdio>
#include <cstring>

#include "platform/file_system.h"
#include "textures/jpeg_codec.h"
#include "textures/texture_library.h"

namespace velquor {

namespace {
TextureSlotDialog* g_slotDialog = nullptr;
}  // namespace

void PublishTextureSlotDialog(TextureSlotDialog* dialog) { g_slotDialog = dialog; }
TextureSlotDialog* PublishedTextureSlotDialog() { return g_slotDialog; }

TextureSlot::TextureSlot(int idControlIndex, int pictureControlIndex)
    : idControl(idControlIndex), pictureControl(pictureControlIndex) {
    borrow(FilteredImage());
}

TextureSlot::~TextureSlot() { release(); }

void TextureSlot::borrow(const BorrowedImage& image) {
    // The size fields are int16_t, so a dimension above 0x7FFF is refused rather than truncated;
    // ownsPixels is not touched here, so callers release first.
    if (image.empty() || image.width > 0x7FFF || image.height > 0x7FFF || image.bytesPerPixel > 0x7FFF) {
        pixels = nullptr;
        width = height = bytesPerPixel = 0;
        rowStride = 0;
        return;
    }
    pixels = image.pixels;
    width = int16_t(image.width);
    height = int16_t(image.height);
    bytesPerPixel = int16_t(image.bytesPerPixel);
    rowStride = image.rowStride;
}

void TextureSlot::release() {
    jpeg.clear();
    jpeg.shrink_to_fit();
    if (ownsPixels) {
        owned_.clear();
        owned_.shrink_to_fit();
        pixels = nullptr;
        ownsPixels = false;
    }
}

void TextureSlot::clearTexture() {
    release();
    pixels = nullptr;
    width = height = bytesPerPixel = 0;
    rowStride = 0;
    texture = nullptr;
}

bool TextureSlot::borrows(const BorrowedImage& image) const {
    return holdsInputImage() && !ownsPixels && pixels == image.pixels && width == image.width &&
           height == image.height && bytesPerPixel == image.bytesPerPixel && rowStride == image.rowStride;
}

int TextureSlot::select(TextureImage* next, const BorrowedImage& inputImage) {
    if (!next) return 0;
    // Nothing changes when the ids match and are not 0; for the "Input Image" entry it must also
    // be the same entry over the very same borrowed image, so a new preview copy forces a
    // reselect.
    if (texture && texture->id() != 0 && texture->id() == next->id() &&
        (!next->isInputImage() || (texture == next && borrows(inputImage))))
        return 0;
    texture = next;
    release();
    pixels = nullptr;
    width = height = bytesPerPixel = 0;
    rowStride = 0;
    stats = next->header.stats;

    if (next->isInputImage()) {
        borrow(inputImage);
        // State 1 means the entry's stats were never computed: they are computed once from the
        // borrowed pixels and stored in the header, and state 2 makes later selections copy them.
        if (next->inputImageState == 1) {
            next->header.stats = computeStats();
            next->inputImageState = 2;
            stats = next->header.stats;
        }
        updateDialog();
        return 1;
    }
    loadFromFile(next);
    updateDialog();
    return 1;
}

void TextureSlot::loadFromFile(TextureImage* entry) {
    std::FILE* file = entry->noImage ? nullptr : OpenFileByName(entry->path, "rb");
    // A wrong magic counts as a missing file; the slot stays without pixels and jpeg stays empty,
    // since select has already released both.
    if (!file || entry->header.magic != kTextureMagic) {
        if (file) std::fclose(file);
        entry->noImage = true;  // not tried again during this run
        return;
    }
    const TextureHeader& h = entry->header;
    FileByteSource source(file);
    // The JPEG data must lie inside the file before anything is allocated for it.
    uint64_t end = uint64_t(entry->dataOffset) + h.dataSize;
    // The sum is taken in 64 bits so a large offset plus size cannot wrap past the file-size
    // check; a zero width, height or channel count skips the read.
    if (uint64_t(h.width) * h.height * h.channels != 0 && h.dataSize > 0 && end <= source.size()) {
        std::vector<uint8_t> data(h.dataSize);
        if (source.readAt(entry->dataOffset, data.data(), data.size()) == data.size() &&
            decodeInto(data.data(), data.size(), h.width, h.height, h.channels))
            jpeg.swap(data);
    }
    std::fclose(file);
}

bool TextureSlot::decodeInto(const uint8_t* jpegData, size_t jpegSize, int w, int h, int bpp) {
    if (ownsPixels) release();
    pixels = nullptr;
    width = height = bytesPerPixel = 0;
    rowStride = 0;
    if (w <= 0 || h <= 0 || w > 0x7FFF || h > 0x7FFF || bpp < 3 || bpp > 4) return false;
    if (!PlausibleImageSize(uint64_t(w), uint64_t(h), uint64_t(bpp), jpegSize)) return false;
    CodecImage image;
    if (!image.create(w, h) || !image.decode(jpegData, jpegSize)) return false;
    const size_t stride = size_t(w) * size_t(bpp);
    owned_.assign(stride * size_t(h), 0);
    for (int y = 0; y < h; ++y) {
        uint8_t* row = owned_.data() + size_t(y) * stride;
        for (int x = 0; x < w; ++x) {
            uint8_t b, g, r;
            // Codec rows run bottom up, so row y comes from codec row h - 1 - y; getPixel yields
            // blue, green, red, stored as red, green, blue. At 4 bytes per pixel the fourth byte
            // keeps assign's 0; w = 2 gives stride 8.
            image.getPixel(x, h - 1 - y, b, g, r);
            uint8_t* p = row + size_t(x) * size_t(bpp);
            p[0] = r;
            p[1] = g;
            p[2] = b;
        }
    }
    pixels = owned_.data();
    ownsPixels = true;
    width = int16_t(w);
    height = int16_t(h);
    bytesPerPixel = int16_t(bpp);
    rowStride = int(stride);
    return true;
}

void TextureSlot::selectById(TextureLibrary& library, uint32_t id, const BorrowedImage& inputImage) {
    if (texture && texture->id() == id && (!texture->isInputImage() || borrows(inputImage))) return;
    if (TextureImage* found = ListedTextureById(library, id)) select(found, inputImage);
}

TextureImage* ListedTextureById(TextureLibrary& library, uint32_t id) {
    for (int i = 0; i < library.count(); ++i) {
        TextureImage* e = library.entry(i);
        if (e->listed && e->id() == id) return e;
    }
    // Without a listed match the fallback is storage entry 0, null in an empty library, where
    // select then does nothing.
    return library.entry(0);
}

int TextureSlot::encode(int quality) {
    jpeg.clear();
    if (!hasPixels() || bytesPerPixel < 3) return 0;
    CodecImage image;
    if (!image.create(width, height)) return 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows are read top down through rowStride and written to codec row height - 1 - y,
            // blue first, the mirror of decodeInto's reads.
            const uint8_t* p = pixels + size_t(y) * size_t(rowStride) + size_t(x) * size_t(bytesPerPixel);
            image.setPixel(x, height - 1 - y, p[2], p[1], p[0]);
        }
    image.setJpegQuality(quality);
    std::vector<uint8_t> out;
    if (!image.encode(out)) return 0;
    jpeg.swap(out);
    return int(jpeg.size());
}

ColourStats TextureSlot::computeStats() const {
    ColourStatsAccumulator acc;
    const int w = hasPixels() ? width : 0, h = hasPixels() ? height : 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // sample subtracts 16, so x * 64 weighs column x by 48/64 and x - 1 by 16/64 (likewise
            // rows): pixel (x, y) contributes 9/16, and index 0 wraps to the last column or row.
            TexelRgb t = sample(y * 64, x * 64);
            acc.add(t.r, t.g, t.b);
        }
    return acc.finish(uint64_t(w) * uint64_t(h));
}

void TextureSlot::updateDialog() const {
    TextureSlotDialog* dialog = g_slotDialog;
    if (!dialog || !texture) return;
    if (pictureControl) dialog->showSlotTexture(pictureControl, texture->frame, texture->header.name);
    if (idControl) dialog->setSlotTextureId(idControl, texture->id());
}

}  // namespace velquor
