/*
 * Resamples 24-bit BGR keyed art by exact integer area averaging, with pure white counted as
 * transparent. ResampleKeyedCells checks the sizes and both edge lists, allocates the zero-filled
 * result, and hands each cell's column range to ResampleBlock. ResampleKeyedArt is the one-cell
 * case. ResampleBlock gets per-axis overlap lists from Footprints and weights each source pixel by
 * the product of its row and column overlaps. StripCellEdges builds edge lists for
 * ResampleKeyedCells from a screen scale.
 */
#include "ui/skin/art_resample.h"

#include <algorithm>

namespace velquor {

namespace {

// Larger pictures are refused: the skin's art is a few hundred pixels at most.
constexpr int kMaxSide = 1 << 14;

// One source pixel's share of one result pixel along a single axis; a result pixel's weights along
// an axis add up to the source length.
struct Tap {
    int index;       // source pixel
    int64_t weight;  // overlap with the result pixel's footprint
};

// Along one axis: source pixel s spans [s * result, (s + 1) * result) and result pixel r spans
// [r * source, (r + 1) * source) in a common unit, so the overlaps are exact integers.
std::vector<std::vector<Tap>> Footprints(int source, int result) {
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(result));
    for (int r = 0; r < result; ++r) {
        const int64_t lo = int64_t(r) * source, hi = int64_t(r + 1) * source;
        // Starts at the source pixel that contains lo and stops at the first one starting at or
        // past hi. Example with source 3 and result 2: r = 0 covers [0, 3) and gets taps {0, 2}
        // and {1, 1}; r = 1 covers [3, 6) and gets {1, 1} and {2, 2}.
        for (int64_t s = lo / result; s * result < hi; ++s) {
            const int64_t overlap = std::min(hi, (s + 1) * result) - std::max(lo, s * result);
            if (overlap > 0) taps[size_t(r)].push_back({int(s), overlap});
        }
    }
    return taps;
}

bool White(const uint8_t* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; }

// Resamples the block of columns [srcLeft, srcLeft + srcWidth) into result columns [outLeft, outLeft + outWidth).
void ResampleBlock(const uint8_t* bgr, int height, int rowStride, int srcLeft, int srcWidth, int outHeight,
                   int outLeft, int outWidth, uint8_t* out, int outStride) {
    // Columns use the block's own width, so tx.index is relative to srcLeft; rows span the full
    // height.
    const std::vector<std::vector<Tap>> columns = Footprints(srcWidth, outWidth), rows = Footprints(height, outHeight);
    for (int y = 0; y < outHeight; ++y) {
        for (int x = 0; x < outWidth; ++x) {
            int64_t all = 0, opaque = 0, sum[3] = {0, 0, 0};
            for (const Tap& ty : rows[size_t(y)]) {
                const uint8_t* row = bgr + size_t(ty.index) * size_t(rowStride);
                for (const Tap& tx : columns[size_t(x)]) {
                    // Across a result pixel, `all` ends at srcWidth * height. In the 3-to-2
                    // example on both axes it is 9.
                    const int64_t w = ty.weight * tx.weight;
                    const uint8_t* p = row + size_t(srcLeft + tx.index) * 3;
                    all += w;
                    // White pixels count towards the footprint but add nothing to the colour.
                    if (White(p)) continue;
                    opaque += w;
                    for (int c = 0; c < 3; ++c) sum[c] += w * p[c];
                }
            }
            uint8_t* q = out + size_t(y) * size_t(outStride) + size_t(outLeft + x) * 3;
            // With exactly half opaque the pixel stays opaque. Past this test opaque is at least
            // half of a positive `all`, so the division below never divides by zero.
            if (2 * opaque < all) {
                q[0] = q[1] = q[2] = 255;
                continue;
            }
            // Adding opaque / 2 before dividing rounds the weighted mean to the nearest integer.
            for (int c = 0; c < 3; ++c) q[c] = uint8_t((sum[c] + opaque / 2) / opaque);
            // A mean of near-white pixels can round to 255, 255, 255, which would read as
            // transparent.
            if (White(q)) q[0] = q[1] = q[2] = 254;
        }
    }
}

bool SizeOk(int v) { return v >= 1 && v <= kMaxSide; }

bool EdgesOk(const std::vector<int>& edges, int width) {
    // The edges start at 0, end at the width and rise strictly, so every cell is at least one
    // column wide.
    if (edges.size() < 2 || edges.front() != 0 || edges.back() != width) return false;
    for (size_t i = 1; i < edges.size(); ++i)
        if (edges[i] <= edges[i - 1]) return false;
    return true;
}

}  // namespace

bool ResampleKeyedArt(const uint8_t* bgr, int width, int height, int rowStride, int outWidth, int outHeight,
                      std::vector<uint8_t>& out) {
    return ResampleKeyedCells(bgr, height, rowStride, {0, width}, outHeight, {0, outWidth}, out);
}

bool ResampleKeyedCells(const uint8_t* bgr, int height, int rowStride, const std::vector<int>& sourceEdges,
                        int outHeight, const std::vector<int>& outEdges, std::vector<uint8_t>& out) {
    out.clear();
    // `out` is cleared first, so each false return leaves it empty.
    if (!bgr || sourceEdges.empty() || outEdges.empty()) return false;
    const int width = sourceEdges.back(), outWidth = outEdges.back();
    // The edge lists must have equal length so that source cell i pairs with result cell i.
    if (!SizeOk(width) || !SizeOk(height) || !SizeOk(outWidth) || !SizeOk(outHeight) || rowStride < width * 3 ||
        sourceEdges.size() != outEdges.size() || !EdgesOk(sourceEdges, width) || !EdgesOk(outEdges, outWidth))
        return false;
    const int outStride = KeyedArtStride(outWidth);
    // Zero-filling sets the row padding; the out edges run from 0 to outWidth, so the blocks
    // together write every pixel column.
    out.assign(size_t(outStride) * size_t(outHeight), 0);
    for (size_t i = 0; i + 1 < sourceEdges.size(); ++i)
        ResampleBlock(bgr, height, rowStride, sourceEdges[i], sourceEdges[i + 1] - sourceEdges[i], outHeight,
                      outEdges[i], outEdges[i + 1] - outEdges[i], out.data(), outStride);
    return true;
}

std::vector<int> StripCellEdges(const ScreenScale& scale, int logicalWidth, int cells) {
    std::vector<int> edges;
    if (cells < 1) return edges;
    // Example: logicalWidth 90 and 3 cells give Px(0), Px(30), Px(60), Px(90). For cells below 1
    // the list is empty, and ResampleKeyedCells refuses it.
    for (int i = 0; i <= cells; ++i) edges.push_back(scale.Px(i * (logicalWidth / cells)));
    return edges;
}

}  // namespace velquor
