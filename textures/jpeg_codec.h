#pragma once
// The image codec the texture slots use: a 24-bit image that JPEG bytes are decoded into and encoded from, with
// pixel access counted from the bottom row. Built over libjpeg; a libjpeg error never ends the process, it makes the
// operation fail. Decoding uses libjpeg's default settings so that a stream gives the same pixels in every build.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace velquor {

// Largest decoded image the codec accepts (bytes of 24-bit pixels), whatever the stream claims.
constexpr size_t kMaxCodecImageBytes = size_t(64) << 20;
// A stream may not claim more decoded bytes than this many per byte of its own length.
constexpr size_t kMaxCodecExpansion = 1024;

// Whether a width x height image of bytesPerPixel bytes is plausible for encoded data of encodedSize bytes.
bool PlausibleImageSize(uint64_t width, uint64_t height, uint64_t bytesPerPixel, uint64_t encodedSize);

class CodecImage {
public:
    CodecImage() = default;
    CodecImage(const CodecImage&) = delete;
    CodecImage& operator=(const CodecImage&) = delete;

    // A width x height 24-bit image; its pixels are black until written or decoded. False for an empty or
    // implausibly large size.
    bool create(int width, int height);
    // Decodes a JPEG stream; on success the decoded image replaces the current one. Grey streams are expanded to
    // RGB; CMYK and YCCK streams, oversized images and libjpeg errors fail and leave the image as it was.
    bool decode(const uint8_t* data, size_t size);
    // Blue, green, red of pixel (x, y), y counted from the bottom row; black outside the image.
    void getPixel(int x, int y, uint8_t& blue, uint8_t& green, uint8_t& red) const;
    // Ignored outside the image.
    void setPixel(int x, int y, uint8_t blue, uint8_t green, uint8_t red);
    // Quality 1-100 for the next encode (values outside are clamped).
    void setJpegQuality(int quality);
    // Baseline JFIF encoding; out receives a new buffer. False (out empty) for an empty image or a libjpeg error.
    bool encode(std::vector<uint8_t>& out) const;
    // Loads and decodes a JPEG file (its width and height are then the image's); false when the file cannot be read
    // or does not decode.
    bool loadFile(const char* path);

    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_ = 0;
    int height_ = 0;
    int quality_ = 75;
    std::vector<uint8_t> rgb_;  // rows top to bottom, R G B
};

}  // namespace velquor
