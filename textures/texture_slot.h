#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "textures/borrowed_image.h"
#include "textures/colour_stats.h"
#include "textures/texture_image.h"

namespace velquor {

class TextureLibrary;

// What the texture slots need of the open main dialog. The dialog publishes its implementation while it exists;
// a slot treats the dialog as open exactly while one is published, and draws nothing without one.
class TextureSlotDialog {
public:
    virtual ~TextureSlotDialog() = default;
    // Draws the framed thumbnail (44 x 44, blue green red, rows top down) into the normal image of the selector
    // button pictureControl, sets the button's caption to name and redraws it.
    virtual void showSlotTexture(int pictureControl, const uint8_t* frame, const char* name) = 0;
    // Gives the value holder idControl the texture's id as its value.
    virtual void setSlotTextureId(int idControl, uint32_t id) = 0;
};

void PublishTextureSlotDialog(TextureSlotDialog* dialog);  // nullptr when the dialog closes
TextureSlotDialog* PublishedTextureSlotDialog();

struct TexelRgb {
    uint8_t r, g, b;
};

// Holds the decoded image of one selected texture (or borrows the image being filtered / the preview source for the
// "Input Image" pattern) and samples it, tiled and bilinear, in 1/64 pixel.
class TextureSlot {
public:
    // idControl: the control holding the selected id (5 surface, 7 background, 0 none); pictureControl: the selector
    // button showing it (6, 8, or 0).
    TextureSlot(int idControl, int pictureControl);
    ~TextureSlot();
    TextureSlot(const TextureSlot&) = delete;
    TextureSlot& operator=(const TextureSlot&) = delete;

    // Makes texture the slot's texture and loads its image; the "Input Image" pattern borrows inputImage (the image
    // the caller renders: the preview's reduced copy, or the whole picture). 0 when nothing had to change (same
    // non-zero id, and for the "Input Image" the same borrowed image), else 1.
    int select(TextureImage* texture, const BorrowedImage& inputImage = BorrowedImage());
    // Selects the first listed entry with this id, or the placeholder when there is none (ListedTextureById).
    void selectById(TextureLibrary& library, uint32_t id, const BorrowedImage& inputImage = BorrowedImage());
    // Forgets the texture and releases the image, so that the next select loads it anew (the final render does this
    // for the "Input Image" pattern, to borrow the full image instead of the preview's).
    void clearTexture();

    // Bilinear, tiling sample at row y, column x in 1/64 pixel; (128, 64, 64) without pixels.
    TexelRgb sample(int y, int x) const;
    // Encodes the slot's image as JPEG at quality (1-100), keeps the bytes as the slot's JPEG data and returns their
    // length; 0 without pixels or when encoding fails.
    int encode(int quality);
    // Statistics of the slot's image, pixel (x, y) taken as sample(y * 64, x * 64).
    ColourStats computeStats() const;
    // Frees the JPEG data and, when owned, the pixels.
    void release();

    bool hasPixels() const { return pixels && width > 0 && height > 0; }
    bool holdsInputImage() const { return texture && texture->isInputImage(); }
    // True when the slot holds the "Input Image" pattern over exactly this image.
    bool borrows(const BorrowedImage& image) const;
    uint32_t textureId() const { return texture ? texture->id() : 0; }

    // Decodes JPEG bytes into an owned width x height x bytesPerPixel image (rows top down), as select does for a
    // record. False, with nothing kept, for undecodable data or an implausible size.
    bool decodeInto(const uint8_t* jpegData, size_t jpegSize, int width, int height, int bytesPerPixel);

    const uint8_t* pixels = nullptr;
    std::vector<uint8_t> jpeg;  // the selected texture's JPEG bytes, or the last encode's
    bool ownsPixels = false;
    int16_t width = 0, height = 0, bytesPerPixel = 0;
    int rowStride = 0;
    TextureImage* texture = nullptr;  // not owned
    int idControl = 0;
    int pictureControl = 0;
    ColourStats stats;

private:
    void borrow(const BorrowedImage& image);
    void loadFromFile(TextureImage* texture);
    void updateDialog() const;

    std::vector<uint8_t> owned_;
};

inline TexelRgb TextureSlot::sample(int y, int x) const {
    if (!hasPixels()) return {kPlaceholderRed, kPlaceholderGreen, kPlaceholderBlue};
    const int W = width, H = height;
    const int xs = x - 16, ys = y - 16;
    // Floor division and positive modulo, so negative coordinates tile as well.
    int cx = xs >> 6, cy = ys >> 6;
    const int fx = xs & 63, fy = ys & 63;
    int c0 = cx % W; if (c0 < 0) c0 += W;
    int r0 = cy % H; if (r0 < 0) r0 += H;
    const int c1 = c0 + 1 == W ? 0 : c0 + 1;
    const int r1 = r0 + 1 == H ? 0 : r0 + 1;
    const int w00 = (64 - fx) * (64 - fy), w10 = fx * (64 - fy), w01 = (64 - fx) * fy, w11 = fx * fy;
    const uint8_t* row0 = pixels + ptrdiff_t(r0) * rowStride;
    const uint8_t* row1 = pixels + ptrdiff_t(r1) * rowStride;
    const uint8_t* p00 = row0 + c0 * bytesPerPixel;
    const uint8_t* p10 = row0 + c1 * bytesPerPixel;
    const uint8_t* p01 = row1 + c0 * bytesPerPixel;
    const uint8_t* p11 = row1 + c1 * bytesPerPixel;
    TexelRgb out;
    out.r = uint8_t((w00 * p00[0] + w10 * p10[0] + w01 * p01[0] + w11 * p11[0]) / 4096);
    out.g = uint8_t((w00 * p00[1] + w10 * p10[1] + w01 * p01[1] + w11 * p11[1]) / 4096);
    out.b = uint8_t((w00 * p00[2] + w10 * p10[2] + w01 * p01[2] + w11 * p11[2]) / 4096);
    return out;
}

// The entry selectById picks for id: the first listed entry with it, else the library's first entry (the
// placeholder); null in an empty library.
TextureImage* ListedTextureById(TextureLibrary& library, uint32_t id);

}  // namespace velquor
