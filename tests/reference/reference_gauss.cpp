/*
 * Builds an integer Gaussian kernel of 1023 taps centred on index 511 and applies it as two
 * passes: the first blurs along an image row into a transposed scratch, and the second blurs along
 * scratch rows and writes the results back transposed. Every first-half call must finish before
 * any second-half call, because the second reads scratch rows the first wrote across the whole
 * image.
 */
#include "tests/reference/reference_gauss.h"

#include <cmath>

namespace velquor {
namespace reference {

namespace {
const double kPi = 3.14159265358979323846;
}

RefGaussKernel RefBuildGaussKernel(double sigma) {
    RefGaussKernel k;
    k.sigma = sigma;
    k.blurs = !(sigma < 0.01);
    // Worked example: sigma 38.95 gives s ≈ 2.64, and the centre weight is 400 / sqrt(2π · 2.64) ≈
    // 98.2, truncated to 98.
    const double s = (sigma * 0.2 + 1) * 0.3003866304256165;
    for (int i = 0; i < 1023; ++i) {
        const double d = double(i - 511);
        k.weight[i] = int(std::exp(-(d * d) / (2.0 * s * s)) / std::sqrt(2.0 * kPi * s) * 400);
    }
    k.start = 0;
    while (k.start < 1023 && k.weight[k.start] == 0) ++k.start;
    k.end = 1023 - k.start;
    return k;
}

// The scratch is stored as a RefPlane of width H and height W: element (r, c) is scratch.at(r, c, ch).
void RefBlurFirstHalf(const RefGaussKernel& kernel, const RefPlane& plane, const std::vector<int>& channels, int y,
                      int x, RefPlane& scratch) {
    const int W = plane.width;
    for (int ch : channels) {
        if (!kernel.blurs) {
            scratch.at(x, y, ch) = plane.at(y, x, ch);
            continue;
        }
        // C starts at 1, so the divisor is never zero and a uniform plane shrinks slightly: a
        // weight sum of 640 divides by 641, turning 200 into 199. Taps outside the row are left
        // out of both the sum and the divisor.
        long long S = 0, C = 1;
        for (int i = kernel.start; i < kernel.end; ++i) {
            const int col = x + i - 511;
            if (col < 0 || col >= W) continue;
            S += (long long)kernel.weight[i] * plane.at(y, col, ch);
            C += kernel.weight[i];
        }
        scratch.at(x, y, ch) = int(S / C);
    }
}

void RefBlurSecondHalf(const RefGaussKernel& kernel, const RefPlane& scratch, const std::vector<int>& channels, int y,
                       int x, RefPlane& plane) {
    const int W = plane.width, H = plane.height;
    const int n = y * W + x;
    // Splitting n = y * W + x this way lets the W * H calls visit each element of the H-wide
    // scratch exactly once, whatever the plane's shape.
    const int r = n / H, c = n % H;
    for (int ch : channels) {
        if (!kernel.blurs) {
            plane.at(c, r, ch) = scratch.at(r, c, ch);
            continue;
        }
        long long S = 0, C = 1;
        for (int i = kernel.start; i < kernel.end; ++i) {
            const int cc = c + i - 511;
            if (cc < 0 || cc >= H) continue;
            S += (long long)kernel.weight[i] * scratch.at(r, cc, ch);
            C += kernel.weight[i];
        }
        plane.at(c, r, ch) = int(S / C);
    }
}

}  // namespace reference
}  // namespace velquor
