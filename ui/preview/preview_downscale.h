#pragma once
// The preview's reduced copy of the host image and mask: a separable area average by a real factor f >= 1.
// Portable, so that the dialog's preview and the command-line tool's --preview give the same pixels.
#include <cstdint>

namespace velquor {

constexpr int kPreviewSide = 600;

// The final render's scale, as the host entry stores it: max(1, larger side / 600) computed in double, kept as float.
float PreviewScaleFor(int width, int height);
// The same for a preview panel of `side` pixels (600 x the screen scale on a high-DPI screen).
float PreviewScaleForSide(int width, int height, int side);
// The effect's scale in a preview reduced by previewFactor when the final render runs at finalScale: the preview
// then shows what the final render gives, reduced. 1 when the two are equal (every preview at 96 DPI).
float PreviewEffectScale(float finalScale, float previewFactor);

// The preview's size for an image, from the stored scale. f is the stored float widened to double; the sizes are
// trunc(side / f), at most `side` (600 at 96 DPI).
struct PreviewGeometry {
    double factor;
    int cols;
    int rows;
};
PreviewGeometry PreviewGeometryFor(int width, int height, float storedScale, int side = kPreviewSide);

// A plane of bytes: the first sample, the distance between neighbours in a row, and the distance between rows.
struct PlaneView {
    const uint8_t* data;
    int pixelStride;
    int rowStride;
};
struct MutablePlaneView {
    uint8_t* data;
    int pixelStride;
    int rowStride;
};

// Horizontal pass: each source row becomes outCols bytes (one per output pixel) at the same row of the scratch.
void DownscaleRows(PlaneView src, int width, int height, double f, uint8_t* scratch, int scratchRowStride,
                   int outCols);

// Vertical pass: each of the outCols scratch columns becomes outRows output samples in dst.
void DownscaleColumns(const uint8_t* scratch, int scratchRowStride, int height, double f, int outCols, int outRows,
                      MutablePlaneView dst);

// Both passes over one plane. The scratch holds height rows of at least outCols bytes each.
void DownscalePlane(PlaneView src, int width, int height, double f, uint8_t* scratch, int scratchRowStride,
                    MutablePlaneView dst, int outCols, int outRows);

// Every plane of an interleaved image (planes bytes per pixel) into a buffer of the same pixel layout whose rows
// are dstRowStride bytes long (bmpWidth x planes in the preview panel).
void DownscaleImage(const uint8_t* src, int planes, int srcRowStride, int width, int height, double f,
                    uint8_t* scratch, int scratchRowStride, uint8_t* dst, int dstRowStride,
                    const PreviewGeometry& geometry);

// The same reduction of a picture of native 16-bit samples in the editors' range (planes x 2 bytes a pixel, rows
// srcRowStride bytes apart, any alignment): each plane is averaged at 16 bits, and each mean rounded to the nearest
// 8-bit level (base/sample_range.h), into 8-bit rows as DownscaleImage writes them. The scratch holds height rows of
// at least 2 x outCols bytes.
void DownscaleImage16(const uint8_t* src, int planes, int srcRowStride, int width, int height, double f,
                      uint8_t* scratch, int scratchRowStride, uint8_t* dst, int dstRowStride,
                      const PreviewGeometry& geometry);

}  // namespace velquor
