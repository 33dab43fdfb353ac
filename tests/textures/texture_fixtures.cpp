/*
 * Builds inputs for the texture tests: small JPEGs made through the project's CodecImage or
 * directly with libjpeg for grey and CMYK images, whole texture records built from a RecordSpec
 * through AppendTextureRecord, and scratch folders with whole-file read and write helpers.
 * GradientRecord feeds MakeRecord, and TempFolder supplies the paths that WriteBytes and ReadBytes
 * open through OpenFileByName.
 */
#include "texture_fixtures.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <jpeglib.h>

#include "platform/file_system.h"
#include "platform/module_resources.h"
#include "textures/jpeg_codec.h"

namespace velquor::testing {

namespace {
// Compresses row-major samples of components bytes per pixel at quality 95 into memory; samples
// must hold width*height*components bytes. jpeg_mem_dest allocates the output with malloc, so the
// bytes are copied out and the buffer freed after the compressor is destroyed.
Bytes EncodeRaw(int width, int height, int components, J_COLOR_SPACE space, const Bytes& samples) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    jpeg_mem_dest(&cinfo, &buffer, &length);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg takes a non-const row pointer but only reads from it, so the cast leaves the
        // samples unchanged.
        JSAMPROW row = const_cast<JSAMPLE*>(samples.data() + size_t(cinfo.next_scanline) * width * components);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes out(buffer, buffer + length);
    std::free(buffer);
    return out;
}
}  // namespace

Bytes GradientJpeg(int width, int height) {
    CodecImage image;
    image.create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, height - 1 - y, 100, uint8_t(y * 40), uint8_t(x * 40));
    image.setJpegQuality(100);
    Bytes out;
    image.encode(out);
    return out;
}

Bytes GreyJpeg(int width, int height) {
    Bytes samples(size_t(width) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) samples[size_t(y) * width + x] = uint8_t(x < width / 2 ? 40 : 200);
    return EncodeRaw(width, height, 1, JCS_GRAYSCALE, samples);
}

// Every CMYK sample is 128, so the image is one flat color.
Bytes CmykJpeg(int width, int height) {
    Bytes samples(size_t(width) * height * 4, 128);
    return EncodeRaw(width, height, 4, JCS_CMYK, samples);
}

// Fills the thumbnail with one repeated pixel and copies the spec into a NewTextureRecord; the
// name pointer borrows recipe.name, so recipe must outlive AppendTextureRecord, and stampMinutes
// is derived from created so the two always agree.
Bytes MakeRecord(const RecordSpec& recipe) {
    uint8_t thumbnail[kThumbnailSize];
    for (size_t i = 0; i < kThumbnailSize; i += 3) {
        thumbnail[i] = 30;       // blue
        thumbnail[i + 1] = 60;   // green
        thumbnail[i + 2] = 90;   // red, lowest bit clear
    }
    NewTextureRecord r;
    r.name = recipe.name.c_str();
    r.flags = recipe.flags;
    r.width = recipe.width;
    r.height = recipe.height;
    r.created = recipe.created;
    r.stampMinutes = StampMinutesOf(recipe.created);
    r.thumbnail = thumbnail;
    r.jpeg = recipe.jpeg.data();
    r.jpegSize = uint32_t(recipe.jpeg.size());
    Bytes out;
    AppendTextureRecord(r, out);
    return out;
}

// Width and height are narrowed to uint16_t for the header, while the JPEG is encoded at the full
// int size.
RecordSpec GradientRecord(const std::string& name, int width, int height, FileTime created) {
    RecordSpec recipe;
    recipe.name = name;
    recipe.width = uint16_t(width);
    recipe.height = uint16_t(height);
    recipe.created = created;
    recipe.jpeg = GradientJpeg(width, height);
    return recipe;
}

// Tries up to 1000 names made of the steady clock count and a static counter; create_directory
// fails on a taken name, so a collision moves on to the next one. If every attempt fails, path_
// stays empty and the destructor deletes nothing.
TempFolder::TempFolder() {
    static int serial = 0;
    std::error_code ec;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        auto candidate = std::filesystem::temp_directory_path(ec) /
                         ("velquor-textures-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
                          std::to_string(++serial));
        if (std::filesystem::create_directory(candidate, ec)) {
            path_ = candidate.string();
            return;
        }
    }
}

TempFolder::~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::string TempFolder::file(const std::string& name) const { return path_ + std::string(1, kPathSeparator) + name; }

// Succeeds only if every byte was written and fclose reports no error, since buffered data can
// still fail to reach the file at close.
bool WriteBytes(const std::string& path, const Bytes& bytes) {
    std::FILE* f = OpenFileByName(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// Returns an empty vector when the file cannot be opened, which a caller cannot tell from an empty
// file; reads 64 KiB chunks until fread returns 0.
Bytes ReadBytes(const std::string& path) {
    Bytes out;
    std::FILE* f = OpenFileByName(path.c_str(), "rb");
    if (!f) return out;
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.insert(out.end(), chunk, chunk + got);
    std::fclose(f);
    return out;
}

// Joins the parts in order, which is how the tests build files holding several records.
Bytes Concat(const std::vector<Bytes>& parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace velquor::testing
