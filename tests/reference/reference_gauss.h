#pragma once
// The separable Gaussian blur: its 1023-weight kernel and the two halves, the first along image rows into a
// transposed scratch, the second along the scratch rows back into the image. Plain loops over whole planes.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace velquor {
namespace reference {

struct RefGaussKernel {
    double sigma = 0;
    int weight[1023] = {};
    int start = 0, end = 0;  // non-zero part: start .. end - 1, end = 1023 - start
    bool blurs = true;       // false below sigma 0.01: the halves only move data
};

RefGaussKernel RefBuildGaussKernel(double sigma);

// A plane of `channels` signed values per pixel, row-major, width x height.
struct RefPlane {
    int width = 0, height = 0, channels = 0;
    std::vector<int> values;

    RefPlane() = default;
    RefPlane(int w, int h, int c) : width(w), height(h), channels(c), values(size_t(w) * h * c, 0) {}
    int& at(int row, int col, int ch) { return values[(size_t(row) * width + col) * channels + ch]; }
    int at(int row, int col, int ch) const { return values[(size_t(row) * width + col) * channels + ch]; }
};

// First half at image pixel (y, x): blur along row y of `plane` for the listed channels into the transposed
// scratch element (x, y). `scratch` is W x H elements, element (r, c) at r * H + c (r = image column).
void RefBlurFirstHalf(const RefGaussKernel& kernel, const RefPlane& plane, const std::vector<int>& channels, int y,
                      int x, RefPlane& scratch);
// Second half for the call at image pixel (y, x): handles scratch element (n / H, n % H), n = y * W + x, writing
// the image pixel (row c, column r) of `plane`.
void RefBlurSecondHalf(const RefGaussKernel& kernel, const RefPlane& scratch, const std::vector<int>& channels, int y,
                       int x, RefPlane& plane);

}  // namespace reference
}  // namespace velquor
