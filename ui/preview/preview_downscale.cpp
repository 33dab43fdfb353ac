/*
 * Reduces an interleaved host picture (8- or 16-bit samples) and its mask into the preview's
 * buffers by a real factor, and derives that factor and the preview's size from the image's sides.
 * Each plane takes two passes through one shared scratch: the rows are averaged into outCols
 * samples, then each scratch column into outRows samples. Both passes use AverageLine, and a
 * plane's column pass must end before the next plane reuses the scratch.
 */
#include "ui/preview/preview_downscale.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "base/sample_range.h"

namespace velquor {

float PreviewScaleFor(int width, int height) { return PreviewScaleForSide(width, height, kPreviewSide); }

// The larger side over the panel's side, never below 1: 1200 x 800 in a 600 panel gives 2.0, and
// 500 x 400 gives 1. A side of zero or less falls back to 600.
float PreviewScaleForSide(int width, int height, int side) {
    double larger = double(std::max(width, height));
    return float(std::max(1.0, larger / double(side > 0 ? side : kPreviewSide)));
}

float PreviewEffectScale(float finalScale, float previewFactor) {
    // The negated test also sends a NaN factor to 1. Otherwise a final scale of 4 previewed at 2
    // gives an effect scale of 2.
    if (!(previewFactor > 0.0f) || finalScale == previewFactor) return 1.0f;
    return finalScale / previewFactor;
}

PreviewGeometry PreviewGeometryFor(int width, int height, float storedScale, int side) {
    PreviewGeometry g;
    g.factor = std::max(1.0, double(storedScale));
    // Sizes are truncated and capped at side: 1250 wide at factor 2.0 gives 625, which is capped
    // to 600.
    g.cols = std::min(side, std::max(0, int(double(width) / g.factor)));
    g.rows = std::min(side, std::max(0, int(double(height) / g.factor)));
    return g;
}

namespace {

// One line of samples into outCount area averages: output i is the mean of [i*f, (i+1)*f) with partial weights for
// the samples cut by the area's edges, rounded down.
template <typename Read, typename Write>
void AverageLine(int count, double f, int outCount, Read read, Write write) {
    double sum = 0.0;
    int i = 0;
    for (int c = 0; c < count && i < outCount; ++c) {
        const double p = read(c);
        // end is where output area i stops; share is the part of sample c before it, which is 1
        // unless the area ends inside this sample.
        const double end = double(i + 1) * f;
        const double share = std::min(1.0, end - double(c));
        sum += p * share;
        // With f >= 1 at most one area ends inside a sample. With f = 1.5, sample 0 adds p0, and
        // sample 1 adds 0.5 p1 and closes output 0 as (p0 + 0.5 p1) / 1.5, carrying 0.5 p1 into
        // output 1.
        if (end <= double(c + 1)) {
            write(i, int(sum / f));
            ++i;
            sum = (1.0 - share) * p;
        }
    }
    // A line shorter than one area (the preview keeps one column of a 1-pixel-wide picture) ends inside it: that
    // output is the mean of what the line covers.
    if (i < outCount && count > 0) {
        // covered is the line's length past the last full area; for a line of one sample it is 1,
        // so the output is that sample.
        const double covered = double(count) - double(i) * f;
        if (covered > 0.0) write(i, int(sum / covered));
    }
}

// 16-bit samples in native byte order at any address: the host's rows and the scratch's need not be aligned.
uint16_t Load16(const uint8_t* at) {
    uint16_t v;
    std::memcpy(&v, at, sizeof v);
    return v;
}
void Store16(uint8_t* at, uint16_t v) { std::memcpy(at, &v, sizeof v); }

}  // namespace

void DownscaleRows(PlaneView src, int width, int height, double f, uint8_t* scratch, int scratchRowStride,
                   int outCols) {
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = src.data + std::ptrdiff_t(y) * src.rowStride;
        uint8_t* out = scratch + std::ptrdiff_t(y) * scratchRowStride;
        AverageLine(
            width, f, outCols, [&](int c) { return double(row[std::ptrdiff_t(c) * src.pixelStride]); },
            [&](int i, int v) { out[i] = uint8_t(v); });
    }
}

void DownscaleColumns(const uint8_t* scratch, int scratchRowStride, int height, double f, int outCols, int outRows,
                      MutablePlaneView dst) {
    for (int x = 0; x < outCols; ++x) {
        AverageLine(
            height, f, outRows, [&](int r) { return double(scratch[std::ptrdiff_t(r) * scratchRowStride + x]); },
            [&](int i, int v) {
                dst.data[std::ptrdiff_t(i) * dst.rowStride + std::ptrdiff_t(x) * dst.pixelStride] = uint8_t(v);
            });
    }
}

void DownscalePlane(PlaneView src, int width, int height, double f, uint8_t* scratch, int scratchRowStride,
                    MutablePlaneView dst, int outCols, int outRows) {
    DownscaleRows(src, width, height, f, scratch, scratchRowStride, outCols);
    DownscaleColumns(scratch, scratchRowStride, height, f, outCols, outRows, dst);
}

void DownscaleImage(const uint8_t* src, int planes, int srcRowStride, int width, int height, double f,
                    uint8_t* scratch, int scratchRowStride, uint8_t* dst, int dstRowStride,
                    const PreviewGeometry& geometry) {
    for (int plane = 0; plane < planes; ++plane) {
        // The plane's first byte is offset by plane, and neighbours are planes bytes apart in both
        // source and destination.
        DownscalePlane(PlaneView{src + plane, planes, srcRowStride}, width, height, f, scratch, scratchRowStride,
                       MutablePlaneView{dst + plane, planes, dstRowStride}, geometry.cols, geometry.rows);
    }
}

void DownscaleImage16(const uint8_t* src, int planes, int srcRowStride, int width, int height, double f,
                      uint8_t* scratch, int scratchRowStride, uint8_t* dst, int dstRowStride,
                      const PreviewGeometry& geometry) {
    const int outCols = geometry.cols, outRows = geometry.rows;
    for (int plane = 0; plane < planes; ++plane) {
        for (int y = 0; y < height; ++y) {
            // Samples are 2 bytes, so the plane offset is plane x 2 and the pixel stride is planes
            // x 2; the scratch keeps 16-bit means at 2 bytes a column.
            const uint8_t* row = src + std::ptrdiff_t(y) * srcRowStride + std::ptrdiff_t(plane) * 2;
            uint8_t* out = scratch + std::ptrdiff_t(y) * scratchRowStride;
            AverageLine(
                width, f, outCols, [&](int c) { return double(Load16(row + std::ptrdiff_t(c) * planes * 2)); },
                [&](int i, int v) { Store16(out + std::ptrdiff_t(i) * 2, uint16_t(v)); });
        }
        for (int x = 0; x < outCols; ++x) {
            AverageLine(
                height, f, outRows,
                [&](int r) { return double(Load16(scratch + std::ptrdiff_t(r) * scratchRowStride + std::ptrdiff_t(x) * 2)); },
                [&](int i, int v) {
                    // Only the final mean is narrowed to 8 bits, so both passes average at 16-bit
                    // precision.
                    dst[std::ptrdiff_t(i) * dstRowStride + std::ptrdiff_t(x) * planes + plane] =
                        Sample8FromHost16(uint16_t(v));
                });
        }
    }
}

}  // namespace velquor
