// The five passes row by row: each does, for a band of rows, exactly what the per-pixel shader does for every pixel
// of those rows, but with the per-render work hoisted and the inner loops vectorised. Rows of a pass are independent,
// so bands may run on several threads; the noise keeps its scan order because every row starts its generator at its
// own place in the sequence, and the shade sum is added up in scan order after the band is done.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/band_scratch.h"
#include "base/colour_hsv.h"
#include "base/sample_range.h"
#include "engine/colour_hsv_fast.h"
#include "engine/fast_divide.h"
#include "engine/dialog_mode.h"
#include "engine/render_engine.h"
#include "engine/row_kernels.h"
#include "engine/texture_mapping.h"
#include "engine/texel_lines.h"
#include "engine/texture_row_positions.h"
#include "base/truncate.h"
#include "engine/worker_pool.h"
#include "textures/texture_slot.h"

namespace velquor {

namespace {
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The image columns that a band of image rows [y0, y1) handles in the second blur halves, so that the bands of one
// pass cover every column once.
inline int ScratchRowFor(int y, int W, int H) { return int(int64_t(y) * W / H); }

// Full divisor and reach of a blur whose taps all lie inside the line.
struct BlurShape {
    int reach = 0;          // offsets -reach .. reach
    int64_t divisor = 1;    // 1 + the sum of the weights
    const int32_t* centre = nullptr;
};

BlurShape ShapeOf(const GaussBlur& blur) {
    BlurShape s;
    s.reach = blur.start <= GaussBlur::kCentre ? GaussBlur::kCentre - blur.start : -1;
    s.divisor = 1 + blur.weightSum();
    s.centre = blur.kernel + GaussBlur::kCentre - (s.reach < 0 ? 0 : s.reach);
    return s;
}

// The divisor of position x of a line of len elements: 1 + the weights of the taps that fall inside the line.
// running[i] is the sum of the weights of offsets -reach .. i-reach-1.
inline int64_t EndDivisor(const std::vector<int64_t>& running, int reach, int x, int len) {
    const int lo = x - reach < 0 ? reach - x : 0;                            // first valid offset index
    const int hi = x + reach > len - 1 ? reach + (len - 1 - x) : 2 * reach;  // last valid offset index
    return 1 + running[hi + 1] - running[lo];
}

void RunningWeights(const BlurShape& shape, std::vector<int64_t>& running) {
    const int reach = shape.reach;
    running.resize(size_t(2 * reach + 2));
    running[0] = 0;
    for (int i = 0; i <= 2 * reach; ++i) running[i + 1] = running[i] + shape.centre[i];
}

template <typename T>
void Span(const RowKernels& kernels, const T* in, ptrdiff_t tapStride, int x0, int x1, const BlurShape& shape,
          int64_t divisor, int32_t* out) {
    if (sizeof(T) == 1)
        kernels.blurSpanBytes(reinterpret_cast<const uint8_t*>(in), tapStride, x0, x1, shape.centre, shape.reach,
                              divisor, out);
    else
        kernels.blurSpanShorts(reinterpret_cast<const int16_t*>(in), tapStride, x0, x1, shape.centre, shape.reach,
                               divisor, out);
}

// The same span with its results stored as T (they fit where the divisor is the full one, or the cut taps' one).
template <typename T>
void SpanTo(const RowKernels& kernels, const T* in, ptrdiff_t tapStride, int x0, int x1, const BlurShape& shape,
            int64_t divisor, T* out) {
    if (sizeof(T) == 1)
        kernels.blurSpanToBytes(reinterpret_cast<const uint8_t*>(in), tapStride, x0, x1, shape.centre, shape.reach,
                                divisor, reinterpret_cast<uint8_t*>(out));
    else
        kernels.blurSpanToShorts(reinterpret_cast<const int16_t*>(in), tapStride, x0, x1, shape.centre, shape.reach,
                                 divisor, reinterpret_cast<int16_t*>(out));
}

// Copies a short run of n elements (a tile row) in 16-byte pieces: the compiler would otherwise inline the copy of
// a length it does not know as a string move, whose start-up costs more than such a run.
template <typename T>
inline void CopyRun(T* __restrict dst, const T* __restrict src, int n) {
    unsigned char* d = reinterpret_cast<unsigned char*>(dst);
    const unsigned char* s = reinterpret_cast<const unsigned char*>(src);
    const size_t bytes = size_t(n) * sizeof(T);
    size_t i = 0;
    for (; i + 16 <= bytes; i += 16) std::memcpy(d + i, s + i, 16);
    for (; i < bytes; ++i) d[i] = s[i];
}

// Spans of at least this many elements take the kernels' vector form (a chunk of outputs of the AVX2 build).
constexpr int kMinimumSpan = 32;

// One blur line along a row of len pixels of `channels` interleaved values, each channel blurred on its own (its
// taps lie `channels` elements apart): S / C for every position, the taps cut at the line's ends. Exact integer
// results as the per-pixel halves give them; the inner part is the vectorised span, all channels in one.
template <typename T>
void BlurLine(const RowKernels& kernels, const BlurShape& shape, const T* in, int len, int channels, T* out,
              BandScratch& scratch) {
    if (shape.reach < 0) {  // an all-zero kernel: S = 0, C = 1
        std::fill_n(out, size_t(len) * channels, T(0));
        return;
    }
    const int reach = shape.reach;
    const int x0 = reach < len ? reach : len;
    const int x1 = len - reach > x0 ? len - reach : x0;
    if (x1 > x0) SpanTo(kernels, in, channels, x0 * channels, x1 * channels, shape, shape.divisor, out);
    // The ends: only the taps inside the line count, in the sum and in the divisor. The sums come from a copy of
    // the end padded with zeros; the divisor from the kernel's running sums.
    std::vector<T>& padded = scratch.padded<T>();
    std::vector<int32_t>& sums = scratch.sums;
    RunningWeights(shape, scratch.running);
    auto ends = [&](int xa, int xb) {
        if (xa >= xb) return;
        const int n = xb - xa;
        // At least kMinimumSpan elements (more zeros after the end; their sums go unused), so that the span takes the
        // vector form.
        const int spanLength = std::max(n * channels, kMinimumSpan);
        padded.assign(size_t(spanLength) + size_t(2 * reach) * channels, T(0));
        for (int i = 0; i < n + 2 * reach; ++i) {
            const int xx = xa - reach + i;
            if (xx >= 0 && xx < len)
                for (int k = 0; k < channels; ++k) padded[size_t(i) * channels + k] = in[size_t(xx) * channels + k];
        }
        sums.resize(padded.size());
        Span(kernels, padded.data(), channels, reach * channels, reach * channels + spanLength, shape, 1, sums.data());
        // The truncated quotient of int32 sums through the double one: for |S| < 2^31 a correctly rounded double
        // quotient never reaches the next whole number, and a double division is cheaper than a 64-bit one.
        for (int x = xa; x < xb; ++x) {
            const double C = double(EndDivisor(scratch.running, reach, x, len));
            for (int k = 0; k < channels; ++k)
                out[size_t(x) * channels + k] = T(int32_t(double(sums[size_t(reach + x - xa) * channels + k]) / C));
        }
    };
    if (x1 > x0) {
        ends(0, x0);
        ends(x1, len);
    } else {
        ends(0, len);
    }
}

// The first half of a blur, in place: rows [first, last) of a plane of W pixels of `channels` interleaved values,
// each channel of a row blurred along the row. (Without blurring both halves leave the plane as it is.)
template <typename T>
void BlurRowsInPlace(const RowKernels& kernels, BandScratch& scratch, const GaussBlur& blur, T* plane, int W,
                     int channels, int first, int last) {
    if (!blur.blurs() || first >= last) return;
    const BlurShape shape = ShapeOf(blur);
    std::vector<T>& out = scratch.result<T>();
    out.resize(size_t(W) * channels);
    for (int y = first; y < last; ++y) {
        T* row = plane + size_t(y) * W * channels;
        BlurLine(kernels, shape, row, W, channels, out.data(), scratch);
        std::memcpy(row, out.data(), out.size() * sizeof(T));
    }
}

// The second half of a blur, in place: columns [first, last) of the same plane, each channel of a column blurred
// down the column. The columns go through in tiles: a tile's rows are copied (contiguous runs) between rows of
// zeros, so that every tap of every element is inside the copy and a run of tile elements is one span whose taps
// lie a tile row apart; the zeros leave the sums of the end rows as the cut taps give them, and their divisors come
// from the running weights (one span per end row).
template <typename T>
void BlurColumnsInPlace(const RowKernels& kernels, BandScratch& scratch, const GaussBlur& blur, T* plane, int W,
                        int H, int channels, int first, int last) {
    if (!blur.blurs() || first >= last) return;
    const BlurShape shape = ShapeOf(blur);
    constexpr int kTileColumns = 64;
    constexpr int kChunkElements = 4096;  // results kept at a time before they are written back
    std::vector<T>& out = scratch.result<T>();
    std::vector<T>& tile = scratch.tile<T>();
    if (shape.reach >= 0) RunningWeights(shape, scratch.running);
    const int reach = shape.reach < 0 ? 0 : shape.reach;
    for (int c0 = first; c0 < last; c0 += kTileColumns) {
        const int columns = last - c0 < kTileColumns ? last - c0 : kTileColumns;
        const int tw = columns * channels;  // elements of a tile row
        if (shape.reach < 0) {  // an all-zero kernel: S = 0, C = 1
            for (int y = 0; y < H; ++y) std::fill_n(plane + (size_t(y) * W + c0) * channels, tw, T(0));
            continue;
        }
        // Only the rows of zeros above and below need clearing: the copy fills the rest.
        tile.resize(size_t(H + 2 * reach) * tw);
        std::fill_n(tile.data(), size_t(reach) * tw, T(0));
        std::fill_n(tile.data() + size_t(reach + H) * tw, size_t(reach) * tw, T(0));
        for (int y = 0; y < H; ++y)
            CopyRun(tile.data() + size_t(reach + y) * tw, plane + (size_t(y) * W + c0) * channels, tw);
        const T* rows = tile.data() + size_t(reach) * tw;  // row 0 of the column
        const int chunkRows = kChunkElements / tw > 0 ? kChunkElements / tw : 1;
        out.resize(size_t(chunkRows) * tw);
        for (int y0 = 0; y0 < H; y0 += chunkRows) {
            const int y1 = H - y0 < chunkRows ? H : y0 + chunkRows;
            // Rows whose taps all fall inside the column use the full divisor; the others the weights of their taps
            // inside.
            const int inner0 = std::max(y0, std::min(reach, y1)), inner1 = std::max(inner0, std::min(y1, H - reach));
            // Rows [ya, yb) of the chunk, their results from out[(ya - y0) tw] on.
            auto rowsSpan = [&](int ya, int yb, int64_t divisor) {
                if (ya < yb)
                    SpanTo(kernels, rows + size_t(ya) * tw, tw, 0, (yb - ya) * tw, shape, divisor,
                           out.data() + size_t(ya - y0) * tw);
            };
            for (int y = y0; y < inner0; ++y) rowsSpan(y, y + 1, EndDivisor(scratch.running, reach, y, H));
            rowsSpan(inner0, inner1, shape.divisor);
            for (int y = inner1; y < y1; ++y) rowsSpan(y, y + 1, EndDivisor(scratch.running, reach, y, H));
            for (int y = y0; y < y1; ++y)
                CopyRun(plane + (size_t(y) * W + c0) * channels, out.data() + size_t(y - y0) * tw, tw);
        }
    }
}

}  // namespace

void RenderEngine::ensureWorkers() {
    if (scratch_.size() < size_t(threadCount_)) {
        scratch_.clear();
        for (int i = 0; i < threadCount_; ++i) scratch_.emplace_back(new BandScratch);
    }
    if (threadCount_ > 1 && !pool_) pool_.reset(new WorkerPool(threadCount_));
}

template <typename Fn>
void RenderEngine::forRows(int y0, int y1, int thread, Fn fn) {
    if (y1 <= y0) return;
    ensureWorkers();
    if (thread >= 0) {  // a band already on one of the pool's threads
        fn(y0, y1, *scratch_[thread]);
    } else if (threadCount_ > 1) {
        pool_->run(y1 - y0, [&](int b, int e, int t) { fn(y0 + b, y0 + e, *scratch_[t]); });
    } else {
        fn(y0, y1, *scratch_[0]);
    }
}

void RenderEngine::beginPass(int pass) {
    if (literalShader_ || image_.width <= 0 || image_.height <= 0) return;
    if (CurrentDialogMode() != DialogMode::Effect || effectOff_) return;
    if (pass == 0) buildColumnTables();
    if (pass == 3) backgroundBlur_.valid = true;
    if (pass == 4) {
        reliefBlur_.valid = true;
        if (meanShade_ < 0) meanShade_ = TruncToInt32(setup_.shadeSum / image_.width / image_.height);
    }
}

void RenderEngine::passEditorPicture(int y0, int y1) {
    const WorkingImage& im = image_;
    for (int y = y0; y < y1; ++y) {
        uint8_t* dst = im.destination + y * im.destinationStride;
        for (int x = 0; x < im.width; ++x, dst += im.bytesPerPixel) {
            const TexelRgb t = viewerSlot ? viewerSlot->sample(y * 64, x * 64)
                                          : TexelRgb{kPlaceholderRed, kPlaceholderGreen, kPlaceholderBlue};
            const uint8_t texel[4] = {t.r, t.g, t.b, 255};
            for (int k = 0; k < (im.channels() == 4 ? 4 : 3); ++k) {
                if (im.depth == 16) {
                    const uint16_t v = HostSample16From8(texel[k]);
                    std::memcpy(dst + 2 * k, &v, 2);
                } else {
                    dst[k] = texel[k];
                }
            }
        }
    }
    if (y1 > y0 && im.width > 0) setup_.texturePicture = true;
}

namespace {

// A slot's pixels for the row kernels, which take positions already wrapped.
struct TexelGrid {
    const uint8_t* pixels = nullptr;
    int width = 0, height = 0, bytesPerPixel = 3, rowStride = 0;

    explicit TexelGrid(const TextureSlot* slot) {
        if (slot && slot->hasPixels()) {
            pixels = slot->pixels;
            width = slot->width;
            height = slot->height;
            bytesPerPixel = slot->bytesPerPixel;
            rowStride = slot->rowStride;
        }
    }
};

}  // namespace

void RenderEngine::buildColumnTables() {
    const int W = image_.width, H = image_.height;
    const TexelGrid pattern(backgroundSlot);
    columns_.pattern.clear();
    if (!backgroundBlur_.valid && pattern.pixels) {
        // Positions in 0 .. 64 Wp - 1: the taps are those of wrapped positions, which the row kernel samples.
        const int Wp = backgroundSlot->width;
        columns_.pattern.resize(size_t(W));
        for (int x = 0; x < W; ++x) columns_.pattern[x] = int32_t(int64_t(x) * Wp * 64 / W);
    }
    // The mapping's products with the column coordinate are the same for every row: cosine x u and sine x u.
    const TexelGrid surface(surfaceSlot);
    columns_.cosineU.clear();
    columns_.sineU.clear();
    if (!reliefBlur_.valid && surface.pixels && params[kTextureIntensity] != 0) {
        TextureMapping mapping;
        mapping.configure(setup_.textureStep, surface.width, surface.height, W, H, setup_.rotationCos,
                          setup_.rotationSin);
        columns_.cosineU.resize(size_t(W));
        columns_.sineU.resize(size_t(W));
        for (int x = 0; x < W; ++x) {
            const int64_t u = mapping.step * (x - mapping.originX) / 1024 - 32 * mapping.Wt;
            columns_.cosineU[x] = mapping.cosine * u;
            columns_.sineU[x] = mapping.sine * u;
        }
    }
}

void RenderEngine::passColourAndHeight(int y0, int y1, int thread) {
    const WorkingImage& im = image_;
    const int W = im.width, H = im.height, bpp = im.bytesPerPixel;
    if (effectOff_) {
        forRows(y0, y1, thread, [&](int a, int b, BandScratch& scratch) {
            for (int y = a; y < b; ++y) {
                std::memcpy(im.destination + y * im.destinationStride, im.source + y * im.rowStride, size_t(W) * bpp);
            }
        });
        return;
    }
    const bool doBackground = !backgroundBlur_.valid;
    const bool doHeight = !reliefBlur_.valid;
    if (!doBackground && !doHeight) return;
    const RowKernels& kernels = ActiveRowKernels();

    // Background: the pattern stretched over the image; the columns' taps are the same for every row.
    const TexelGrid pattern(backgroundSlot);
    const int Hp = backgroundSlot ? backgroundSlot->height : 0;
    const int hueShift = (params[kBackgroundHue] - 50) * 1536 / 100;
    const int saturationScale = params[kBackgroundSaturation];
    static const FastHsv hsv;
    auto correct = [&](Rgb t, uint8_t* o) __attribute__((always_inline)) {
        const Hsv c = hsv.rgbToHsv(t.r, t.g, t.b);
        const Rgb out = hsvToRgb(c.hue + hueShift, saturationScale * c.saturation / 50, setup_.brightness[c.value]);
        o[0] = uint8_t(out.r);
        o[1] = uint8_t(out.g);
        o[2] = uint8_t(out.b);
    };
    const std::vector<int32_t>& patternColumns = columns_.pattern;
    uint8_t constantColour[3] = {0, 0, 0};
    if (doBackground && !pattern.pixels) correct(Rgb{kPlaceholderRed, kPlaceholderGreen, kPlaceholderBlue}, constantColour);

    // Heights: the image's brightness, the tiled and rotated surface texture, the noise.
    const int intensity = params[kTextureIntensity];
    const bool cavity = params[kCavity] != 0;
    const int amplitude = setup_.noiseAmplitude;
    const TexelGrid surface(surfaceSlot);
    TextureMapping mapping;
    Divider wrapU, wrapV;
    if (surface.pixels) {
        mapping.configure(setup_.textureStep, surface.width, surface.height, W, H, setup_.rotationCos,
                          setup_.rotationSin);
        wrapU = Divider(uint32_t(64 * surface.width));
        wrapV = Divider(uint32_t(64 * surface.height));
    }
    const std::vector<int64_t>& cosineU = columns_.cosineU;
    const std::vector<int64_t>& sineU = columns_.sineU;
    // The products with the row coordinate v of row y.
    struct RowTerms {
        int64_t cosineV = 0, sineV = 0;
    };
    auto rowTerms = [&](int y) {
        const int64_t v = mapping.step * (y - mapping.originY) / 1024 - 32 * mapping.Ht;
        return RowTerms{mapping.cosine * v, mapping.sine * v};
    };
    const int64_t offsetU = 32 * mapping.Wt + 65536 * mapping.Wt, offsetV = 32 * mapping.Ht + 65536 * mapping.Ht;
    // Unrotated (sine 0), the column positions are the same on every row and each row has one row position. The
    // band's rows share the texture's horizontal lines where the rows go down at most two texel rows each (step
    // 131072 or less): a row then needs at most two new lines, which cost less than the row kernel's four gathered
    // texels per column; beyond that the kernel is faster. Not valid where the mapping is rotated or a column's
    // position leaves [0, 2^31).
    struct UnrotatedSurface {
        bool valid = false;
        std::vector<int32_t> u;  // the columns' wrapped positions
        std::optional<TexelLines> lines;
    };
    auto unrotatedSurface = [&](UnrotatedSurface& unrotated) {
        if (!doHeight || intensity == 0 || !surface.pixels || mapping.sine != 0 || W <= 0) return;
        unrotated.u.resize(size_t(W));
        for (int x = 0; x < W; ++x) {
            const int64_t nu = cosineU[x] / 1024 + offsetU;
            if (nu < 0 || nu >= (int64_t(1) << 31)) return;
            unrotated.u[x] = int32_t(wrapU.remainder(uint32_t(nu)));
        }
        unrotated.valid = true;
        if (mapping.step <= 2 * 65536)
            unrotated.lines.emplace(surface.pixels, surface.width, surface.height, surface.bytesPerPixel,
                                    surface.rowStride, unrotated.u.data(), W);
    };
    // The surface texture's brightness along row y: positions wrapped here, the samples by the band's lines or the
    // row kernel. Positions out of the 32-bit range (extreme scalings) go through the slot's own sampling.
    auto textureRow = [&](int y, BandScratch& scratch, UnrotatedSurface& unrotated) -> const int32_t* {
        std::vector<int32_t>& brightness = scratch.textureBrightness;
        brightness.resize(size_t(W));
        if (!surface.pixels) {
            std::fill(brightness.begin(), brightness.end(), kPlaceholderRed + kPlaceholderGreen + kPlaceholderBlue);
            return brightness.data();
        }
        const RowTerms terms = rowTerms(y);
        const int64_t rowPosition = terms.cosineV / 1024 + offsetV;  // unrotated: the row's one position
        if (unrotated.valid && rowPosition >= 0 && rowPosition < (int64_t(1) << 31)) {
            const int32_t v = int32_t(wrapV.remainder(uint32_t(rowPosition)));
            if (unrotated.lines) {
                unrotated.lines->brightness(v, brightness.data());
            } else {
                std::vector<int32_t>& rowPositions = scratch.textureV;
                rowPositions.assign(size_t(W), v);
                const TextureSampleSpan span{W, unrotated.u.data(), rowPositions.data(), surface.pixels,
                                             surface.width, surface.height, surface.bytesPerPixel, surface.rowStride};
                kernels.textureBrightness(span, brightness.data());
            }
            return brightness.data();
        }
        const int64_t Wt = mapping.Wt, Ht = mapping.Ht;
        auto position = [&](int x, int64_t& nu, int64_t& nv) {
            nu = (cosineU[x] + terms.sineV) / 1024 + offsetU;
            nv = (terms.cosineV - sineU[x]) / 1024 + offsetV;
            return nu >= 0 && nu < (int64_t(1) << 31) && nv >= 0 && nv < (int64_t(1) << 31);
        };
        std::vector<int32_t>& u = scratch.textureU;
        std::vector<int32_t>& v = scratch.textureV;
        u.resize(size_t(W));
        v.resize(size_t(W));
        bool outside = false;
        // Rows whose positions stay in 32 bits (the usual scalings) go through lanes; the others the 64-bit form.
        const TextureRowTerms row32{cosineU.data(), sineU.data(), W, terms.sineV, terms.cosineV, offsetU, offsetV};
        const bool lanes = TextureRowPositions32(row32, wrapU, wrapV, u.data(), v.data());
        for (int x = 0; !lanes && x < W; ++x) {
            int64_t nu, nv;
            if (position(x, nu, nv)) {
                u[x] = int32_t(wrapU.remainder(uint32_t(nu)));
                v[x] = int32_t(wrapV.remainder(uint32_t(nv)));
            } else {
                u[x] = v[x] = 0;
                outside = true;
            }
        }
        const TextureSampleSpan span{W, u.data(), v.data(), surface.pixels, surface.width, surface.height,
                                     surface.bytesPerPixel, surface.rowStride};
        kernels.textureBrightness(span, brightness.data());
        for (int x = 0; outside && x < W; ++x) {
            int64_t nu, nv;
            if (position(x, nu, nv)) continue;
            const TexelRgb t = surfaceSlot->sample(int(nv % (64 * Ht)), int(nu % (64 * Wt)));
            brightness[x] = t.r + t.g + t.b;
        }
        return brightness.data();
    };

    forRows(y0, y1, thread, [&](int a, int b, BandScratch& scratch) {
        // The pattern stretched over the image: its lines pay where it has at most two rows per image row (see the
        // surface texture's lines above).
        std::optional<TexelLines> patternLines;
        if (doBackground && pattern.pixels && Hp <= 2 * H)
            patternLines.emplace(pattern.pixels, pattern.width, pattern.height, pattern.bytesPerPixel,
                                 pattern.rowStride, patternColumns.data(), W);
        UnrotatedSurface unrotated;
        unrotatedSurface(unrotated);
        for (int y = a; y < b; ++y) {
            const uint8_t* src = im.source + y * im.rowStride;
            const size_t row = size_t(y) * W;
            if (doBackground) {
                uint8_t* o = planes_.background.get() + row * 3;
                if (pattern.pixels) {
                    // Sample the row, convert it to hue, saturation and value, correct, and convert back.
                    for (auto& plane : scratch.pattern) plane.resize(size_t(W));
                    scratch.hue.resize(size_t(W));
                    scratch.saturation.resize(size_t(W));
                    scratch.value.resize(size_t(W));
                    uint8_t* pr = scratch.pattern[0].data();
                    uint8_t* pg = scratch.pattern[1].data();
                    uint8_t* pb = scratch.pattern[2].data();
                    // The row's one position: the rows of the band share the pattern's lines, or the kernel
                    // samples the row.
                    const int32_t rowPosition = int32_t(int64_t(y) * Hp * 64 / H);
                    if (patternLines) {
                        patternLines->samples(rowPosition, pr, pg, pb);
                    } else {
                        std::vector<int32_t>& rowPositions = scratch.textureV;
                        rowPositions.assign(size_t(W), rowPosition);
                        const TextureSampleSpan span{W, patternColumns.data(), rowPositions.data(), pattern.pixels,
                                                     pattern.width, pattern.height, pattern.bytesPerPixel,
                                                     pattern.rowStride};
                        kernels.textureSamples(span, pr, pg, pb);
                    }
                    int32_t* hue = scratch.hue.data();
                    int32_t* saturation = scratch.saturation.data();
                    int32_t* value = scratch.value.data();
                    kernels.rgbToHsvSpan(pr, pg, pb, W, hue, saturation, value);
                    // The arithmetic in lanes, the table lookups in a loop of their own.
                    CorrectHueSaturation(hue, saturation, W, hueShift, saturationScale);
                    // The width as a local: through the captured reference it would be read again after every
                    // store (the values could alias it).
                    const uint8_t* brightness = setup_.brightness;
                    const int columns = W;
                    for (int x = 0; x < columns; ++x) value[x] = brightness[value[x]];
                    kernels.hsvToRgbSpan(hue, saturation, value, W, o);
                } else {
                    for (int x = 0; x < W; ++x, o += 3) std::memcpy(o, constantColour, 3);
                }
            }
            if (!doHeight) continue;
            // The setup seeds the generator with 0 and every pixel of the pass draws once, in scan order: the row
            // starts where its first pixel's draw is, and the kernel draws the row.
            CrtRandom random;
            random.seed(0);
            if (amplitude != 0) random.skip(uint64_t(y) * uint64_t(W));
            const HeightSpan span{W,
                                  src,
                                  bpp,
                                  intensity != 0 ? textureRow(y, scratch, unrotated) : nullptr,
                                  intensity,
                                  cavity,
                                  setup_.textureMean,
                                  amplitude,
                                  random.state(),
                                  planes_.height.get() + row,
                                  im.depth == 16 ? planes_.residual.get() + row : nullptr};
            (im.depth == 16 ? kernels.heightRow16 : kernels.heightRow)(span);
        }
    });
}

void RenderEngine::passAnalysis(int y0, int y1, int thread) {
    if (effectOff_) return;
    const int W = image_.width, H = image_.height;
    const RowKernels& kernels = ActiveRowKernels();
    if (!backgroundBlur_.valid) {
        forRows(y0, y1, thread, [&](int a, int b, BandScratch& scratch) {
            BlurRowsInPlace<uint8_t>(kernels, scratch, backgroundBlur_, planes_.background.get(), W, 3, a, b);
        });
    }
    if (reliefBlur_.valid) return;
    const ReliefKernel& kernel = setup_.kernel;
    int colMin = 0, colMax = 0;
    for (int t = 0; t < kernel.tapCount; ++t) {
        const ReliefKernel::Tap& tap = kernel.taps[t];
        colMin = std::min<int>(colMin, std::min(tap.colA, tap.colB));
        colMax = std::max<int>(colMax, std::max(tap.colA, tap.colB));
    }
    // Borders at least 32 columns wide, so that the analysis' vector blocks take them too.
    const int border = 32;
    const int xl = std::min(std::max(-colMin, border), W), xr = std::max(W - std::max(colMax, border), xl);
    int rowReach = 0;
    for (int t = 0; t < kernel.tapCount; ++t) {
        const ReliefKernel::Tap& tap = kernel.taps[t];
        rowReach = std::max({rowReach, std::abs(int(tap.rowA)), std::abs(int(tap.rowB))});
    }
    const int colReach = std::max(-colMin, colMax);
    // 16-bit renders analyse the heights with their residuals.
    const bool deep = image_.depth == 16;
    const auto analyse = deep ? kernels.analyseSpan16 : kernels.analyseSpan;
    forRows(y0, y1, thread, [&](int a, int b, BandScratch& scratch) {
        // The border columns go through the same inner loop on a small copy of the rows around them, whose rows and
        // columns repeat the image's edge: that is what clamping the taps to the image does.
        std::vector<int16_t>& mini = scratch.mini;
        std::vector<int32_t>& miniS = scratch.miniS;
        std::vector<int16_t>& miniU = scratch.miniU;
        std::vector<int16_t>& miniV = scratch.miniV;
        // The rows around row y of a plane, columns xa - colReach .. xb + colReach, into mini (miniW x miniH).
        auto copyAround = [&](auto* plane, auto& mini, int y, int xa, int miniW, int miniH) {
            mini.resize(size_t(miniW) * miniH);
            for (int r = 0; r < miniH; ++r) {
                const auto* src = plane + size_t(Clamp(y - rowReach + r, 0, H - 1)) * W;
                auto* dst = mini.data() + size_t(r) * miniW;
                // Columns left of the image repeat column 0, those right of it column W - 1; the rest is a copy.
                const int left = Clamp(colReach - xa, 0, miniW), right = Clamp(W - xa + colReach, left, miniW);
                std::fill(dst, dst + left, src[0]);
                std::memcpy(dst + left, src + (xa - colReach + left), size_t(right - left) * sizeof(*src));
                std::fill(dst + right, dst + miniW, src[W - 1]);
            }
        };
        auto border = [&](int y, int xa, int xb, int32_t* S, int16_t* gu, int16_t* gv) {
            if (xa >= xb) return;
            const int n = xb - xa, miniW = n + 2 * colReach, miniH = 2 * rowReach + 1;
            copyAround(planes_.height.get(), mini, y, xa, miniW, miniH);
            if (deep) copyAround(planes_.residual.get(), scratch.miniResidual, y, xa, miniW, miniH);
            miniS.resize(size_t(miniW));
            miniU.resize(size_t(miniW));
            miniV.resize(size_t(miniW));
            AnalysisSpan span{mini.data(), miniW, miniH, rowReach, colReach, colReach + n, &kernel,
                              miniS.data(), miniU.data(), miniV.data(), deep ? scratch.miniResidual.data() : nullptr};
            analyse(span);
            for (int i = 0; i < n; ++i) {
                S[xa + i] = miniS[colReach + i];
                gu[xa + i] = miniU[colReach + i];
                gv[xa + i] = miniV[colReach + i];
            }
        };
        for (int y = a; y < b; ++y) {
            const size_t row = size_t(y) * W;
            int32_t* S = planes_.shade.get() + row;
            int16_t* gu = planes_.gu.get() + row;
            int16_t* gv = planes_.gv.get() + row;
            if (xr > xl) {
                AnalysisSpan span{planes_.height.get(), W, H, y, xl, xr, &kernel, S, gu, gv,
                                  deep ? planes_.residual.get() : nullptr};
                analyse(span);
                border(y, 0, xl, S, gu, gv);
                border(y, xr, W, S, gu, gv);
            } else {
                border(y, 0, W, S, gu, gv);
            }
        }
    });
    if (thread < 0) finishShadeSum(y0, y1);  // bands on the pool leave it to the calling thread, in scan order
}

void RenderEngine::finishShadeSum(int y0, int y1) {
    // In scan order: the shade sum is a floating-point sum and its rounding depends on the order. The quotients do
    // not: a block of them is worked out two at a time in vector lanes (the same correctly rounded division and
    // product per element) and truncated there, then added up one after another, a loop of nothing but the
    // additions, which runs as fast as their latency allows (this runs on the calling thread).
    // The 16-bit analysis leaves 64 x the sum: the same quotient wherever its residuals are 0.
    const double weightSum = double(setup_.kernel.weightSum) * (image_.depth == 16 ? 64 : 1),
                 strength = setup_.shadowStrength;
    int32_t* shade = planes_.shade.get() + size_t(y0) * image_.width;
    const size_t n = size_t(y1 - y0) * image_.width;
    constexpr size_t kChunk = 256;
    alignas(16) double v[kChunk];
    double sum = setup_.shadeSum;
    for (size_t i0 = 0; i0 < n; i0 += kChunk) {
        int32_t* s = shade + i0;
        const size_t m = n - i0 < kChunk ? n - i0 : kChunk;
        size_t i = 0;
#if defined(__SSE2__)
        // The truncating conversion gives INT32_MIN for a quotient outside the int32 range, as TruncToInt32 does.
        const __m128d weightSum2 = _mm_set1_pd(weightSum), strength2 = _mm_set1_pd(strength);
        for (; i + 2 <= m; i += 2) {
            const __m128i pair = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + i));
            const __m128d q = _mm_mul_pd(_mm_div_pd(_mm_cvtepi32_pd(pair), weightSum2), strength2);
            _mm_store_pd(v + i, q);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(s + i), _mm_cvttpd_epi32(q));
        }
#endif
        for (; i < m; ++i) {
            v[i] = double(s[i]) / weightSum * strength;
            s[i] = TruncToInt32(v[i]);
        }
        for (i = 0; i < m; ++i) sum = sum + v[i];
    }
    setup_.shadeSum = sum;
}

void RenderEngine::passBlurSecondAndReliefFirst(int y0, int y1, int thread) {
    if (effectOff_) return;
    const int W = image_.width, H = image_.height;
    const RowKernels& kernels = ActiveRowKernels();
    if (!backgroundBlur_.valid) {
        const int r0 = ScratchRowFor(y0, W, H), r1 = ScratchRowFor(y1, W, H);
        forRows(r0, r1, thread, [&](int a, int b, BandScratch& scratch) {
            BlurColumnsInPlace<uint8_t>(kernels, scratch, backgroundBlur_, planes_.background.get(), W, H, 3, a, b);
        });
    }
    if (!reliefBlur_.valid) {
        forRows(y0, y1, thread, [&](int a, int b, BandScratch& scratch) {
            BlurRowsInPlace<int16_t>(kernels, scratch, reliefBlur_, planes_.gu.get(), W, 1, a, b);
            BlurRowsInPlace<int16_t>(kernels, scratch, reliefBlur_, planes_.gv.get(), W, 1, a, b);
        });
    }
}

void RenderEngine::passReliefSecond(int y0, int y1, int thread) {
    if (effectOff_ || reliefBlur_.valid) return;
    const int W = image_.width, H = image_.height;
    const RowKernels& kernels = ActiveRowKernels();
    const int r0 = ScratchRowFor(y0, W, H), r1 = ScratchRowFor(y1, W, H);
    forRows(r0, r1, thread, [&](int a, int b, BandScratch& scratch) {
        BlurColumnsInPlace<int16_t>(kernels, scratch, reliefBlur_, planes_.gu.get(), W, H, 1, a, b);
        BlurColumnsInPlace<int16_t>(kernels, scratch, reliefBlur_, planes_.gv.get(), W, H, 1, a, b);
    });
}

void RenderEngine::passCompose(int y0, int y1, int thread) {
    if (effectOff_) return;
    const WorkingImage& im = image_;
    const int W = im.width, H = im.height, bpp = im.bytesPerPixel;
    const RowKernels& kernels = ActiveRowKernels();
    const int64_t F = refraction_;
    const int64_t meanShade = meanShade_;
    const int64_t balance = setup_.balanceFactor;
    // The vectorised preparation needs F x gradient within 32 bits and a positive balance factor.
    const bool vectorPrepare = F > -524288 && F < 524288 && balance > 0;
    const Divider byBalance(uint32_t(balance > 0 ? balance : 1));
    const int threshold = setup_.cutoffThreshold;
    const bool fine = params[kFineCutoff] != 0;
    const uint8_t* P = planes_.background.get();
    forRows(y0, y1, thread, [&](int a, int b, BandScratch& scratch) {
        std::vector<uint8_t>* bg = scratch.samples;
        for (int k = 0; k < 3; ++k) bg[k].resize(size_t(W));
        std::vector<int32_t>& o = scratch.shading;
        std::vector<int32_t>& weight = scratch.weight;
        o.resize(size_t(W));
        weight.resize(size_t(W));
        for (int y = a; y < b; ++y) {
            const size_t row = size_t(y) * W;
            const int16_t* guRow = planes_.gu.get() + row;
            const int16_t* gvRow = planes_.gv.get() + row;
            const int32_t* shadeRow = planes_.shade.get() + row;
            const int16_t* heightRow = planes_.height.get() + row;
            uint8_t* bg0 = bg[0].data();
            uint8_t* bg1 = bg[1].data();
            uint8_t* bg2 = bg[2].data();
            int32_t* oRow = o.data();
            int32_t* weightRow = weight.data();
            // Per pixel: the shading factor, the cutoff weight and the displacement, then the displaced samples.
            std::vector<int32_t>& dyRow = scratch.dy;
            std::vector<int32_t>& dxRow = scratch.dx;
            dyRow.resize(size_t(W));
            dxRow.resize(size_t(W));
            if (vectorPrepare) {
                ComposePrepareSpan prep{W, shadeRow, guRow, gvRow, heightRow, int32_t(meanShade), int32_t(balance),
                                        int32_t(F), threshold, fine, oRow, weightRow, dyRow.data(), dxRow.data()};
                kernels.composePrepare(prep);
            } else {
                int32_t* dy = dyRow.data();
                int32_t* dx = dxRow.data();
                for (int x = 0; x < W; ++x) {
                    const int gu = guRow[x], gv = gvRow[x];
                    const int64_t d = int64_t(shadeRow[x]) - meanShade;
                    int64_t D;
                    if (d < 0)
                        D = d * balance / 8192;
                    else if (d < (int64_t(1) << 18) && balance > 0)
                        D = byBalance.divide(uint32_t(d * 8192));
                    else
                        D = d * 8192 / balance;
                    const int64_t shading = 1275 - D;
                    oRow[x] = int32_t(shading < 0 ? 0 : (shading > 2550 ? 2550 : shading));
                    int e = (4096 - heightRow[x]) / 5;
                    if (!fine) e += std::abs(gu) + std::abs(gv);
                    int I = 1000;
                    if (e < threshold) {
                        I = (e - threshold) * 4 + 1000;
                        if (I < 0) I = 0;
                    }
                    weightRow[x] = I;
                    dy[x] = int(F * gv / 100);
                    dx[x] = int(F * gu / 100);
                }
            }
            DisplacedSampleSpan samples{W, y, W, H, P, dyRow.data(), dxRow.data(), {bg0, bg1, bg2}};
            kernels.displacedSamples(samples);
            ComposeSpan span;
            span.n = W;
            for (int k = 0; k < 3; ++k) {
                span.background[k] = bg[k].data();
                span.cutoff[k] = setup_.cutoffColour[k];
            }
            span.o = o.data();
            span.weight = weight.data();
            span.mask = im.mask ? im.mask + y * im.maskRowStride : nullptr;
            span.source = im.source + y * im.rowStride;
            span.destination = im.destination + y * im.destinationStride;
            span.bytesPerPixel = bpp;
            span.transparent = setup_.transparentCutoff;
            (im.depth == 16 ? kernels.composeChannels16 : kernels.composeChannels)(span);
        }
    });
}

}  // namespace velquor
