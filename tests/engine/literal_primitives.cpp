// The per-pixel primitives of the literal shader: blur halves, relief analysis, displaced background sample and the
// surface texture sample.
#include "tests/engine/literal_shader.h"
#include "engine/texture_mapping.h"
#include "textures/texture_slot.h"

namespace velquor {

namespace {
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// One blurred sample of a line: the kernel's taps around pos that fall inside the line, weighted and divided by
// their weight plus one. stride is the distance between the line's elements.
template <typename T>
int64_t BlurredSample(const GaussBlur& blur, const T* line, size_t stride, int pos, int length) {
    int64_t S = 0, C = 1;
    for (int i = blur.start; i < blur.end; ++i) {
        const int p = pos + i - GaussBlur::kCentre;
        if (p < 0 || p >= length) continue;
        S += int64_t(blur.kernel[i]) * line[size_t(p) * stride];
        C += blur.kernel[i];
    }
    return S / C;
}
}  // namespace

// Blurs row y horizontally and stores the result transposed: scratch index x * H + y puts image
// column x into scratch row x, which is H long. Background planes are interleaved RGB, hence
// stride 3. A valid blur means the background already holds the blurred result, so nothing is
// redone.
void LiteralShader::blurFirstHalfBackground(int y, int x) {
    const GaussBlur& blur = backgroundBlur_;
    if (blur.valid) return;
    const int W = image_.width, H = image_.height;
    const size_t row = size_t(y) * size_t(W);
    for (int k = 0; k < 3; ++k) {
        const uint8_t* P = planes_.background.get() + row * 3 + k;  // element xx at P[xx * 3]
        uint8_t* scratch = planes_.backgroundScratch[k].get();
        // Without blurring, the value is still copied, because the second half always reads the
        // transposed plane.
        if (!blur.blurs()) {
            scratch[size_t(x) * size_t(H) + size_t(y)] = P[size_t(x) * 3];
            continue;
        }
        scratch[size_t(x) * size_t(H) + size_t(y)] = uint8_t(BlurredSample(blur, P, 3, x, W));
    }
}

// The pixel index n = y * W + x is re-split as r = n / H and c = n % H, so the W × H calls walk
// the transposed plane in order. Each call blurs scratch row r (an image column) at c and writes
// image pixel (c, r). For example, with W = 4 and H = 3, pixel (1, 2) gives n = 6, r = 2 and c =
// 0. The first half must have run for all pixels before any call to this half.
void LiteralShader::blurSecondHalfBackground(int y, int x) {
    const GaussBlur& blur = backgroundBlur_;
    if (blur.valid) return;
    const int W = image_.width, H = image_.height;
    const size_t n = size_t(y) * size_t(W) + size_t(x);
    const int r = int(n / size_t(H)), c = int(n % size_t(H));
    for (int k = 0; k < 3; ++k) {
        const uint8_t* row = planes_.backgroundScratch[k].get() + size_t(r) * size_t(H);
        uint8_t* out = planes_.background.get() + (size_t(c) * size_t(W) + size_t(r)) * 3 + k;
        if (!blur.blurs()) {
            *out = row[c];
            continue;
        }
        *out = uint8_t(BlurredSample(blur, row, 1, c, H));
    }
}

// The same transposed first half for the two gradient planes, which are single int16 planes read
// with stride 1.
void LiteralShader::blurFirstHalfRelief(int y, int x) {
    const GaussBlur& blur = reliefBlur_;
    if (blur.valid) return;
    const int W = image_.width, H = image_.height;
    const size_t row = size_t(y) * size_t(W);
    const int16_t* planes[2] = {planes_.gu.get() + row, planes_.gv.get() + row};
    int16_t* scratch[2] = {planes_.scratchGu.get(), planes_.scratchGv.get()};
    for (int k = 0; k < 2; ++k) {
        const int16_t* P = planes[k];
        if (!blur.blurs()) {
            scratch[k][size_t(x) * size_t(H) + size_t(y)] = P[x];
            continue;
        }
        scratch[k][size_t(x) * size_t(H) + size_t(y)] = int16_t(BlurredSample(blur, P, 1, x, W));
    }
}

// Uses the same n-to-(r, c) remapping as the background's second half, writing back into gu and
// gv.
void LiteralShader::blurSecondHalfRelief(int y, int x) {
    const GaussBlur& blur = reliefBlur_;
    if (blur.valid) return;
    const int W = image_.width, H = image_.height;
    const size_t n = size_t(y) * size_t(W) + size_t(x);
    const int r = int(n / size_t(H)), c = int(n % size_t(H));
    const int16_t* scratch[2] = {planes_.scratchGu.get(), planes_.scratchGv.get()};
    int16_t* planes[2] = {planes_.gu.get(), planes_.gv.get()};
    for (int k = 0; k < 2; ++k) {
        const int16_t* row = scratch[k] + size_t(r) * size_t(H);
        int16_t* out = planes[k] + size_t(c) * size_t(W) + size_t(r);
        if (!blur.blurs()) {
            *out = row[c];
            continue;
        }
        *out = int16_t(BlurredSample(blur, row, 1, c, H));
    }
}

// For each tap, the height difference between two offset pixels is taken, each clamped so that
// offsets past the edge repeat the edge pixel. The shade is the weighted mean of the fourth root
// of the deviation from the tap's expected difference. gu and gv are weighted means of the raw
// difference. Zero weight sums give 0.
void LiteralShader::analyseRelief(int y, int x, double& shade, int& gu, int& gv) const {
    if (image_.depth == 16) {
        analyseRelief16(y, x, shade, gu, gv);
        return;
    }
    const ReliefKernel& kernel = setup_.kernel;
    const int W = image_.width, H = image_.height;
    const int16_t* h = planes_.height.get();
    int64_t weightSum = 0, S = 0, U = 0, uSum = 0, V = 0, vSum = 0;
    for (int t = 0; t < kernel.tapCount; ++t) {
        const ReliefKernel::Tap& tap = kernel.taps[t];
        const int ya = Clamp(y + tap.rowA, 0, H - 1), xa = Clamp(x + tap.colA, 0, W - 1);
        const int yb = Clamp(y + tap.rowB, 0, H - 1), xb = Clamp(x + tap.colB, 0, W - 1);
        const int d = h[size_t(ya) * size_t(W) + size_t(xa)] - h[size_t(yb) * size_t(W) + size_t(xb)];
        const int diff = d - tap.expected;
        weightSum += tap.weight;
        // The fourth root flattens large deviations: a deviation of 16 adds 2 per unit weight, and
        // one of 81 adds only 3.
        S += int64_t(tap.weight) * FourthRoot(diff < 0 ? -diff : diff);
        U += int64_t(tap.uWeight) * d;
        uSum += tap.uWeight;
        V += int64_t(tap.vWeight) * d;
        vSum += tap.vWeight;
    }
    shade = weightSum != 0 ? double(S) / double(weightSum) : 0.0;
    gu = uSum != 0 ? int(U / uSum) : 0;
    gv = vSum != 0 ? int(V / vSum) : 0;
}

// At 16 bits: the fine heights 64 h + residual (1/64 of a quarter level); each tap's root is the truncated root's
// staircase interpolated linearly, r(a) = R(k) + (R(k + 1) - R(k)) f / 64 for a = k + f / 64 the magnitude of the
// fine difference less 64 x the expected one, over 64.
void LiteralShader::analyseRelief16(int y, int x, double& shade, int& gu, int& gv) const {
    const ReliefKernel& kernel = setup_.kernel;
    const int W = image_.width, H = image_.height;
    auto fineAt = [&](int yy, int xx) {
        const size_t i = size_t(yy) * size_t(W) + size_t(xx);
        return 64 * int64_t(planes_.height[i]) + planes_.residual[i];
    };
    int64_t weightSum = 0, S64 = 0, U64 = 0, uSum = 0, V64 = 0, vSum = 0;
    for (int t = 0; t < kernel.tapCount; ++t) {
        const ReliefKernel::Tap& tap = kernel.taps[t];
        const int ya = Clamp(y + tap.rowA, 0, H - 1), xa = Clamp(x + tap.colA, 0, W - 1);
        const int yb = Clamp(y + tap.rowB, 0, H - 1), xb = Clamp(x + tap.colB, 0, W - 1);
        const int64_t d = fineAt(ya, xa) - fineAt(yb, xb);
        const int64_t diff = d - 64 * int64_t(tap.expected);
        const int64_t a64 = diff < 0 ? -diff : diff;
        // For example, a64 = 992 gives k = 15 and f = 32. The root term is 64 × 1 + (2 - 1) × 32 =
        // 96, which is 1.5 after the final division by 64.
        const int k = int(a64 / 64), f = int(a64 % 64);
        weightSum += tap.weight;
        S64 += int64_t(tap.weight) * (64 * FourthRoot(k) + (FourthRoot(k + 1) - FourthRoot(k)) * f);
        U64 += int64_t(tap.uWeight) * d;
        uSum += tap.uWeight;
        V64 += int64_t(tap.vWeight) * d;
        vSum += tap.vWeight;
    }
    // Dividing by 64 times the sums returns shade and gradients to the scale of the 8-bit path.
    shade = weightSum != 0 ? double(S64) / double(64 * weightSum) : 0.0;
    gu = uSum != 0 ? int(U64 / (64 * uSum)) : 0;
    gv = vSum != 0 ? int(V64 / (64 * vSum)) : 0;
}

// dy and dx are in 1/64 pixel. The shift floors and the mask keeps the fraction toward the next
// pixel, so dx = -10 reads from column x - 1 with fx = 54.
void LiteralShader::displacedSample(int y, int x, int dy, int dx, uint8_t out[3]) const {
    const int W = image_.width, H = image_.height;
    // Clamp to the inner image first (the border repeats the second row and column), then to the image itself for
    // images narrower than three pixels.
    auto inner = [](int v, int size) {
        if (v < 1) v = 1;
        if (v > size - 2) v = size - 2;
        if (v < 0) v = 0;
        if (v > size - 1) v = size - 1;
        return v;
    };
    // With no displacement the pixel is read directly. This matches the bilinear path, which with
    // zero fractions puts all 4096 of its weight on P00.
    if (dy == 0 && dx == 0) {
        const size_t i = size_t(inner(y, H)) * size_t(W) + size_t(inner(x, W));
        for (int k = 0; k < 3; ++k) out[k] = planes_.background[i * 3 + k];
        return;
    }
    const int column = inner(x + (dx >> 6), W), row = inner(y + (dy >> 6), H);
    const int fx = dx & 63, fy = dy & 63;
    // The right and lower neighbours clamp to the last column and row, so the 2×2 footprint stays
    // inside the image.
    const int column1 = column + 1 < W ? column + 1 : W - 1;
    const int row1 = row + 1 < H ? row + 1 : H - 1;
    const size_t i00 = size_t(row) * size_t(W) + size_t(column), i01 = size_t(row) * size_t(W) + size_t(column1);
    const size_t i10 = size_t(row1) * size_t(W) + size_t(column), i11 = size_t(row1) * size_t(W) + size_t(column1);
    for (int k = 0; k < 3; ++k) {
        const uint8_t* P = planes_.background.get() + k;
        // The four weights always sum to 64 × 64 = 4096. With fx = 16 and fy = 0, P00 gets three
        // quarters and P01 one quarter, and the division truncates.
        out[k] = uint8_t(((64 - fx) * (64 - fy) * P[i00 * 3] + fx * (64 - fy) * P[i01 * 3] +
                          (64 - fx) * fy * P[i10 * 3] + fx * fy * P[i11 * 3]) /
                         4096);
    }
}

void LiteralShader::textureSample(int y, int x, uint8_t out[3]) const {
    const TextureSlot* slot = surfaceSlot;
    // With no slot, or a slot without pixels, the placeholder colour stands in for the texture.
    if (!slot || !slot->hasPixels()) {
        out[0] = kPlaceholderRed;
        out[1] = kPlaceholderGreen;
        out[2] = kPlaceholderBlue;
        return;
    }
    // The mapping is rebuilt on every call from the texture step, the rotation and both sizes,
    // then turns pixel (y, x) into the texel row and column that are sampled.
    TextureMapping mapping;
    mapping.configure(setup_.textureStep, slot->width, slot->height, image_.width, image_.height, setup_.rotationCos,
                      setup_.rotationSin);
    int row, column;
    mapping.map(y, x, row, column);
    const TexelRgb t = slot->sample(row, column);
    out[0] = t.r;
    out[1] = t.g;
    out[2] = t.b;
}

}  // namespace velquor
