// The colour and height pass's row work against its literal forms: the heights with the noise drawn in lanes (both
// instruction-set builds against one generator drawing in scan order and the 64-bit noise quotient), the background's
// hue and saturation correction, hsvToRgbSpan's 16-bit lanes, the textures' samples through shared lines against the
// bilinear sample, and the surface texture's positions in 32-bit lanes against the mapping's 64-bit form, at the edges
// of the range they accept.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/colour_hsv_fast.h"
#include "engine/crt_random.h"
#include "engine/fast_divide.h"
#include "engine/row_kernels.h"
#include "engine/texel_lines.h"
#include "engine/texture_mapping.h"
#include "engine/texture_row_positions.h"

namespace velquor {
namespace {

struct HeightCase {
    int n, bpp;
    bool texture;
    int intensity;
    bool cavity;
    int amplitude;
    uint32_t state;
};

// HeightRow one pixel at a time, the generator drawing once per pixel.
std::vector<int16_t> LiteralHeights(const HeightCase& c, const std::vector<uint8_t>& source,
                                    const std::vector<int32_t>& texture, int mean) {
    // Seeding with the case's state and drawing only inside the loop gives one draw per pixel in
    // column order. Rows with amplitude 0 draw nothing at all.
    CrtRandom random;
    random.seed(c.state);
    std::vector<int16_t> out(size_t(c.n));
    for (int x = 0; x < c.n; ++x) {
        const uint8_t* p = &source[size_t(x) * c.bpp];
        // Adds the first three source bytes and 128, giving 128 .. 893. With bpp 4 the fourth byte
        // is skipped.
        int h = p[0] + p[1] + p[2] + 128;
        if (c.texture) {
            const int T = texture[size_t(x)];
            // At intensity 100 the source sum and the 128 are dropped and the texture value alone
            // sets h. For example, T = 300 gives 300, or 765 - 300 = 465 with cavity.
            if (c.intensity == 100)
                h = c.cavity ? 765 - T : T;
            else
                h += (c.cavity ? -1 : 1) * (c.intensity * (T - mean) / 100);
        }
        // The product is taken in 64 bits so draw times amplitude cannot overflow int. The
        // division truncates toward zero, so a negative amplitude gives noise of the opposite
        // sign. For example, a draw of 16000 at amplitude 200 adds 100.
        if (c.amplitude != 0) h += int(int64_t(random.next()) * c.amplitude / 32000);
        // Clamps to 0 .. 1023 and scales by 4, so every height lies in 0 .. 4092. For example, h =
        // 1100 gives 4092 and h = -5 gives 0.
        out[size_t(x)] = int16_t((h < 0 ? 0 : (h > 1023 ? 1023 : h)) * 4);
    }
    return out;
}

TEST(HeightRowKernels, NoiseInLanesDrawsTheGeneratorsSequence) {
    // Lengths sit on and beside 8 and 512 and run up to 1031. Both byte widths appear, along with
    // textured rows at intensities 5 .. 100 with and without cavity, and amplitudes from -90 to
    // 4000, including 0.
    const HeightCase cases[] = {
        {1, 3, false, 0, false, 200, 0},         {2, 4, true, 37, false, 200, 1},
        {3, 3, true, 100, true, 81, 2531011},    {7, 4, true, 100, false, 1, 0xFFFFFFFFu},
        {8, 3, true, 63, true, 200, 12345},      {9, 3, false, 0, false, 512, 0x80000000u},
        {511, 4, true, 5, false, 13, 77},        {512, 3, true, 100, true, 200, 4242},
        {513, 3, true, 99, true, 150, 99},       {1031, 4, false, 0, false, 200, 31337},
        {600, 3, true, 50, false, 0, 5},         {77, 3, true, 20, false, 513, 6},  // beyond the lanes' amplitudes
        {65, 4, true, 70, true, 4000, 7},        {130, 3, false, 0, false, -90, 8},
    };
    // A fixed seed makes every run draw the same sources and textures.
    std::mt19937 rng(3);
    for (const HeightCase& c : cases) {
        SCOPED_TRACE("n " + std::to_string(c.n) + " amplitude " + std::to_string(c.amplitude));
        std::vector<uint8_t> source(size_t(c.n) * c.bpp);
        for (uint8_t& b : source) b = uint8_t(rng());
        std::vector<int32_t> texture(size_t(c.n));
        // Texture values span 0 .. 765, the same range as three summed bytes.
        for (int32_t& t : texture) t = int32_t(rng() % 766);
        const int mean = 300;
        const std::vector<int16_t> want = LiteralHeights(c, source, texture, mean);
        for (const RowKernels* kernels : {&BaselineRowKernels(), &Avx2RowKernels()}) {
            // On processors without AVX2 only the baseline build is compared.
            if (kernels == &Avx2RowKernels() && !ProcessorHasAvx2()) continue;
            // Every valid height is non-negative, so a column the kernel never writes keeps -1 and
            // fails the comparison.
            std::vector<int16_t> out(size_t(c.n), -1);
            // A null texture pointer marks rows without texture, matching the literal form's
            // c.texture branch.
            const HeightSpan span{c.n,         source.data(), c.bpp,       c.texture ? texture.data() : nullptr,
                                  c.intensity, c.cavity,      mean,        c.amplitude,
                                  c.state,     out.data()};
            kernels->heightRow(span);
            EXPECT_EQ(out, want) << (kernels == &Avx2RowKernels() ? "AVX2" : "baseline");
        }
    }
}

// On a black row the heights are 4 (128 + noise): long rows show every amplitude's quotient for (nearly) every draw.
TEST(HeightRowKernels, NoiseQuotientOfEveryDrawAtTheLanesAmplitudes) {
    // 2^17 = 131072 columns per amplitude, so each amplitude sees that many consecutive draws.
    const int n = 1 << 17;
    const std::vector<uint8_t> black(size_t(n) * 3, 0);
    for (int amplitude : {1, 2, 7, 99, 128, 199, 200, 255, 317, 500, 511, 512}) {
        // The seed is derived from the amplitude in wrapping 32-bit arithmetic, so each amplitude
        // starts from a different state.
        const HeightCase c{n, 3, false, 0, false, amplitude, uint32_t(amplitude) * 2654435761u};
        // The empty texture is never read, because the case has texture false.
        const std::vector<int16_t> want = LiteralHeights(c, black, {}, 0);
        for (const RowKernels* kernels : {&BaselineRowKernels(), &Avx2RowKernels()}) {
            if (kernels == &Avx2RowKernels() && !ProcessorHasAvx2()) continue;
            std::vector<int16_t> out(static_cast<size_t>(n));
            kernels->heightRow(HeightSpan{n, black.data(), 3, nullptr, 0, false, 0, amplitude, c.state, out.data()});
            ASSERT_EQ(out, want) << amplitude << (kernels == &Avx2RowKernels() ? " AVX2" : " baseline");
        }
    }
}

TEST(CrtRandom, JumpIsTheStepRepeated) {
    // Counts run from 0 up to 2^33 + 5, beyond 32 bits.
    for (uint64_t count : {0ull, 1ull, 2ull, 8ull, 16ull, 1000ull, 360000ull, (1ull << 33) + 5}) {
        uint32_t mul, add;
        // jump yields the affine map of count steps, state' = mul * state + add in wrapping 32-bit
        // arithmetic. The next check compares that map with skip.
        CrtRandom::jump(count, mul, add);
        CrtRandom stepped, skipped;
        stepped.seed(987654321u);
        skipped.seed(987654321u);
        skipped.skip(count);
        EXPECT_EQ(mul * stepped.state() + add, skipped.state()) << count;
        // Only counts up to 1000 are stepped one at a time. Larger counts are checked only through
        // the affine form against skip.
        if (count <= 1000) {
            for (uint64_t i = 0; i < count; ++i) stepped.next();
            EXPECT_EQ(stepped.state(), skipped.state()) << count;
        }
    }
}

// Every saturation and a spread of hues for each shift and scale, on row lengths around the lane width.
TEST(CorrectHueSaturation, EverySaturationAgreesWithTheIntegerQuotient) {
    const struct {
        int32_t shift, scale;
    } cases[] = {{0, 50}, {-768, 0}, {768, 100}, {-1, 1}, {5, 37}, {0, 65535}, {-3, -65535}, {99, 65536}, {0, -70000}};
    for (const auto& c : cases)
        for (int n : {1, 3, 4, 5, 256, 259}) {
            const size_t count = static_cast<size_t>(n);
            std::vector<int32_t> hue(count), saturation(count), wantHue(count), wantSaturation(count);
            // Chunks of n columns starting at 0, n, 2n … cover every saturation 0 .. 255. With n =
            // 259 a single chunk wraps through 255 back to 0 .. 2.
            for (int start = 0; start < 256; start += n) {
                for (int x = 0; x < n; ++x) {
                    // Steps of 7 from -1000 give hues on both sides of zero.
                    hue[size_t(x)] = (start + x) * 7 - 1000;
                    saturation[size_t(x)] = (start + x) % 256;
                    wantHue[size_t(x)] = hue[size_t(x)] + c.shift;
                    // The product is 64-bit and the quotient truncates toward zero. For example,
                    // scale -65535 with saturation 255 gives -16711425 / 50 = -334228.
                    wantSaturation[size_t(x)] = int32_t(int64_t(c.scale) * saturation[size_t(x)] / 50);
                }
                // The call rewrites both arrays in place, which is why the inputs and expected
                // values are rebuilt for each chunk.
                CorrectHueSaturation(hue.data(), saturation.data(), n, c.shift, c.scale);
                ASSERT_EQ(hue, wantHue) << c.shift << " " << c.scale << " n " << n;
                ASSERT_EQ(saturation, wantSaturation) << c.shift << " " << c.scale << " n " << n;
            }
        }
}

// hsvToRgbSpan's former per-column form, which every hue, saturation and value defines (hues beyond one circle give
// a sextant beyond 5: every channel p).
void LiteralHsvToRgb(int32_t h, int32_t s, int32_t v, uint8_t rgb[3]) {
    // Only one circle of 1536 is added or removed. For example, -1537 stays at -1, whose unsigned
    // sextant is huge and so falls through to p on every channel.
    h = h < 0 ? h + 1536 : h;
    h = h >= 1536 ? h - 1536 : h;
    s = s < 0 ? 0 : (s > 255 ? 255 : s);
    v = v < 0 ? 0 : (v > 255 ? 255 : v);
    // F is the position within a sextant of 256 hue steps, and the sextant is h >> 8, so 0 .. 1535
    // yields sextants 0 .. 5.
    const uint32_t F = uint32_t(h) & 255, sextant = uint32_t(h) >> 8, us = uint32_t(s), uv = uint32_t(v);
    // For example, s = 255, v = 255 and F = 128 give p = 0, q = 127 and t = 128.
    const uint32_t p = (255 - us) * uv / 255, q = (255 - us * F / 255) * uv / 255;
    const uint32_t t = (255 - (255 - F) * us / 255) * uv / 255, V = uv;
    // Each channel picks V, q, t or p by sextant. Any sextant other than 0 .. 5 leaves all three
    // channels at p.
    rgb[0] = uint8_t(sextant == 0 || sextant == 5 ? V : sextant == 1 ? q : sextant == 4 ? t : p);
    rgb[1] = uint8_t(sextant == 1 || sextant == 2 ? V : sextant == 0 ? t : sextant == 3 ? q : p);
    rgb[2] = uint8_t(sextant == 3 || sextant == 4 ? V : sextant == 2 ? t : sextant == 5 ? q : p);
}

void ExpectLiteralColours(const std::vector<int32_t>& h, const std::vector<int32_t>& s, const std::vector<int32_t>& v) {
    const int n = int(h.size());
    std::vector<uint8_t> want(h.size() * 3);
    for (int i = 0; i < n; ++i) LiteralHsvToRgb(h[size_t(i)], s[size_t(i)], v[size_t(i)], &want[size_t(i) * 3]);
    for (const RowKernels* kernels : {&BaselineRowKernels(), &Avx2RowKernels()}) {
        if (kernels == &Avx2RowKernels() && !ProcessorHasAvx2()) continue;
        std::vector<uint8_t> rgb(h.size() * 3, 7);
        kernels->hsvToRgbSpan(h.data(), s.data(), v.data(), n, rgb.data());
        ASSERT_EQ(rgb, want) << (kernels == &Avx2RowKernels() ? "AVX2" : "baseline");
    }
}

// Every fraction F of a sextant with every saturation and value (sextants 0 and 1 show p, q and t), in 16-bit lanes.
TEST(HsvToRgbKernels, EveryFractionSaturationAndValue) {
    // Saturation is the high byte of the index and value the low byte, so the 65536 columns hold
    // every (s, v) pair once.
    std::vector<int32_t> h(65536), s(65536), v(65536);
    for (int i = 0; i < 65536; ++i) {
        s[size_t(i)] = i >> 8;
        v[size_t(i)] = i & 255;
    }
    // Hues 0 .. 511 cover sextants 0 and 1 with every F, since p, q and t all appear there.
    for (int hue = 0; hue < 512; ++hue) {
        std::fill(h.begin(), h.end(), hue);
        ExpectLiteralColours(h, s, v);
        // An ASSERT inside the helper returns only from the helper, so HasFatalFailure stops the
        // hue loop after the first mismatch.
        if (HasFatalFailure()) return;
    }
}

// Hues far outside the circle, saturations and values beyond the int16 range, on lengths around the lane width.
TEST(HsvToRgbKernels, ExtremeHuesSaturationsAndValues) {
    const int32_t hues[] = {INT32_MIN, -100000, -32769, -32768, -3073, -1537, -1536, -1, 0,
                            1535, 1536, 3071, 3072, 32767, 32768, 40000, INT32_MAX};
    const int32_t levels[] = {INT32_MIN, -70000, -1, 0, 1, 128, 255, 256, 32768, 70000, INT32_MAX};
    for (int n : {1, 7, 8, 9, 17, 600}) {
        std::vector<int32_t> h, s, v;
        int k = 0;
        // The hue changes every column, saturation every 3 columns and value every 7, offset by 5.
        // This mixes the extremes together instead of pairing them in step.
        for (int i = 0; i < n; ++i, ++k) {
            h.push_back(hues[k % 17]);
            s.push_back(levels[(k / 3) % 11]);
            v.push_back(levels[(k / 7 + 5) % 11]);
        }
        ExpectLiteralColours(h, s, v);
    }
}

// The bilinear sample of a tiled texture at wrapped positions (v, u), channel k, as the texture slot defines it.
int LiteralSample(const std::vector<uint8_t>& texels, int width, int height, int bpp, int stride, int32_t v, int32_t u,
                  int k) {
    // Positions are in 1/64 texel and the tap is taken 16 units (a quarter texel) earlier. A
    // position below 16 blends the last and first texel. For example, position 10 with size 5
    // gives i0 = 4, i1 = 0, f = 58, while position 80 gives i0 = 1, f = 0.
    auto tap = [](int32_t position, int size, int& i0, int& i1, int& f) {
        const int s = position - 16;
        i0 = s < 0 ? size - 1 : s / 64;
        i1 = (i0 + 1) % size;
        f = s < 0 ? s + 64 : s % 64;
    };
    int c0, c1, fx, r0, r1, fy;
    tap(u, width, c0, c1, fx);
    tap(v, height, r0, r1, fy);
    // Reads channel k of the texel at row r and column c. Because rows are addressed through
    // stride, the padding bytes are never sampled.
    auto p = [&](int r, int c) { return int(texels[size_t(r) * stride + size_t(c) * bpp + k]); };
    // The four weights add up to 64 * 64 = 4096, so the shift by 12 keeps each sample within 0 ..
    // 255.
    return ((64 - fx) * (64 - fy) * p(r0, c0) + fx * (64 - fy) * p(r0, c1) + (64 - fx) * fy * p(r1, c0) +
            fx * fy * p(r1, c1)) >>
           12;
}

// Rows going down a texture by various steps (shared lines, new lines, the wrap back to the top, repeated rows), for
// textures of one texel up, both texel sizes and padded rows.
TEST(TexelLines, SamplesAndBrightnessOfEveryRowAgreeWithTheBilinearSample) {
    const struct {
        int width, height, bpp, padding, n;
        // advance 0 repeats one row, 64 steps exactly one texel, and the odd steps land between
        // texels.
        int32_t advance;  // row position step between image rows, 1/64 texel
    } cases[] = {
        {1, 1, 3, 0, 1, 0},   {2, 3, 4, 0, 3, 7},    {3, 2, 3, 1, 9, 64},   {17, 13, 3, 0, 40, 21},
        {64, 48, 4, 4, 63, 64}, {64, 48, 3, 2, 600, 17}, {5, 300, 4, 0, 17, 45}, {31, 7, 3, 3, 33, 1},
    };
    std::mt19937 rng(9);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " bpp " + std::to_string(c.bpp));
        // Each row carries padding bytes after its texels, which sampling must skip.
        const int stride = c.width * c.bpp + c.padding;
        std::vector<uint8_t> texels(size_t(stride) * c.height);
        for (uint8_t& t : texels) t = uint8_t(rng());
        std::vector<int32_t> u(size_t(c.n));
        // Columns 0 .. 2 sit at 0, 8 and 16, on both sides of the 16-unit tap offset. The rest are
        // random within the texture's width.
        for (int x = 0; x < c.n; ++x) u[size_t(x)] = x < 3 ? int32_t(x * 8) : int32_t(rng() % uint32_t(64 * c.width));
        // The lines object holds the column positions from construction onward. After that, each
        // row passes only its row position.
        TexelLines lines(texels.data(), c.width, c.height, c.bpp, stride, u.data(), c.n);
        std::vector<uint8_t> red(size_t(c.n)), green(size_t(c.n)), blue(size_t(c.n));
        std::vector<int32_t> brightness(size_t(c.n));
        int32_t v = 0;
        // Running three texture heights plus 20 rows wraps v back to the top several times. The
        // modulo keeps v in [0, 64 * height).
        for (int row = 0; row < 3 * c.height + 20; ++row, v = (v + c.advance) % (64 * c.height)) {
            const int32_t position = row % 11 == 10 ? v / 2 : v;  // now and then a row further up
            lines.samples(position, red.data(), green.data(), blue.data());
            lines.brightness(position, brightness.data());
            for (int x = 0; x < c.n; ++x) {
                int sum = 0;
                const uint8_t* got[3] = {red.data(), green.data(), blue.data()};
                for (int k = 0; k < 3; ++k) {
                    const int want = LiteralSample(texels, c.width, c.height, c.bpp, stride, position, u[size_t(x)], k);
                    ASSERT_EQ(got[k][x], want) << "row " << row << " column " << x << " channel " << k;
                    sum += want;
                }
                // Brightness must equal the sum of the three channel samples, 0 .. 765.
                ASSERT_EQ(brightness[size_t(x)], sum) << "row " << row << " column " << x;
            }
        }
    }
}

// The 64-bit form of the pass: the position of column x, or false when it leaves [0, 2^31).
bool Position64(const TextureRowTerms& t, const Divider& wrapU, const Divider& wrapV, int x, int32_t& u, int32_t& v) {
    // Each sum is divided by 1024 with truncation toward zero before the offset is added. For
    // example, -6143 / 1024 = -5, which with offset 5 gives 0, while -6144 / 1024 = -6 gives -1
    // and the column is declined.
    const int64_t nu = (t.cosineU[x] + t.sineV) / 1024 + t.offsetU;
    const int64_t nv = (t.cosineV - t.sineU[x]) / 1024 + t.offsetV;
    if (nu < 0 || nu >= (int64_t(1) << 31) || nv < 0 || nv >= (int64_t(1) << 31)) return false;
    // nu is already non-negative here, so the remainder lies in [0, divisor).
    u = int32_t(nu % wrapU.divisor());
    v = int32_t(nv % wrapV.divisor());
    return true;
}

struct MappingCase {
    int W, H, textureWidth, textureHeight;
    int64_t step;
    int cosine, sine;
};

TEST(TextureRowPositions, LanesAgreeWithTheMappingOnEveryRow) {
    const MappingCase cases[] = {
        {1, 1, 1, 1, 65536, 1024, 0},         {2, 3, 5, 7, 65536, 0, -1024},     {5, 4, 3, 3, 16384, -1024, 0},
        {600, 9, 256, 192, 65536, 886, 512},  {601, 5, 128, 300, 262144, -724, -724},
        {333, 7, 640, 480, 4096, 1, 1023},    {37, 41, 1000, 999, 1 << 20, -1023, 31},
    };
    for (const MappingCase& c : cases) {
        TextureMapping m;
        m.configure(c.step, c.textureWidth, c.textureHeight, c.W, c.H, c.cosine, c.sine);
        std::vector<int64_t> cosineU(size_t(c.W)), sineU(size_t(c.W));
        // The per-column products here, and the per-row products below, are built from the
        // mapping's own step, origin, sizes, cosine and sine. That way the lane form and map() see
        // the same terms.
        for (int x = 0; x < c.W; ++x) {
            const int64_t u = m.step * (x - m.originX) / 1024 - 32 * m.Wt;
            cosineU[size_t(x)] = m.cosine * u;
            sineU[size_t(x)] = m.sine * u;
        }
        // The wrap divisors are the texture sizes in 1/64 texel.
        const Divider wrapU(uint32_t(64 * c.textureWidth)), wrapV(uint32_t(64 * c.textureHeight));
        for (int y = 0; y < c.H; ++y) {
            const int64_t v = m.step * (y - m.originY) / 1024 - 32 * m.Ht;
            const TextureRowTerms t{cosineU.data(), sineU.data(), c.W, m.sine * v, m.cosine * v,
                                    32 * m.Wt + 65536 * m.Wt, 32 * m.Ht + 65536 * m.Ht};
            std::vector<int32_t> u(size_t(c.W), -1), vv(size_t(c.W), -1);
            // Every row of these cases must be accepted.
            ASSERT_TRUE(TextureRowPositions32(t, wrapU, wrapV, u.data(), vv.data())) << c.W << " row " << y;
            for (int x = 0; x < c.W; ++x) {
                int row, column;
                // map returns the row and column that the lanes' v and u must reproduce.
                m.map(y, x, row, column);
                ASSERT_EQ(u[size_t(x)], column) << c.W << " row " << y << " column " << x;
                ASSERT_EQ(vv[size_t(x)], row) << c.W << " row " << y << " column " << x;
            }
        }
    }
}

// Rows whose sums or positions reach the edges of the 32-bit range: accepted rows agree with the 64-bit form in every
// column, and a row is declined exactly when some column's sum leaves the int32 range or its position [0, 2^31).
TEST(TextureRowPositions, AcceptsARowExactlyWhenEveryColumnFits) {
    const int64_t kMin = INT32_MIN, kMax = INT32_MAX;
    struct Case {
        const char* name;
        int64_t cFirst, cStep, sFirst, sStep, sineV, cosineV, offsetU, offsetV;
    } cases[] = {
        {"sums at the int32 ends", kMin, 0, 0, 0, 0, 0, 2098176, 2098176},
        {"sum one below int32", kMin - 1, 0, 0, 0, 0, 0, 4194304, 4194304},
        {"sum at the top", kMax - 6, 1, 0, 0, 0, 0, 0, 0},
        {"sum one above the top", kMax - 5, 1, 0, 0, 0, 0, 0, 0},
        {"position zero", -1024 * 5 - 1023, 1024, 0, 0, 0, 0, 5, 0},
        {"position below zero", -1024 * 6, 1024, 0, 0, 0, 0, 5, 0},
        {"position at 2^31 - 1", 0, 1024, 0, 0, 0, 0, (int64_t(1) << 31) - 7, 0},
        {"position at 2^31", 0, 1024, 0, 0, 0, 0, (int64_t(1) << 31) - 6, 0},
        {"rows: decreasing products", 5000000, -777777, -3000000, 999999, 123456789, -987654321, 2098176, 3000000},
        {"rows: column sums wrap in 64 bits", int64_t(1) << 40, 0, 0, 0, -(int64_t(1) << 40) + 5000, 7, 1000, 1000},
        {"rows: v beyond int32", 0, 3, kMax, 1, 0, 0, 1000, 2098176},
    };
    // Seven columns, so the last column (x = 6) carries the edge values in the step cases.
    const int W = 7;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int64_t> cosineU(W), sineU(W);
        for (int x = 0; x < W; ++x) {
            cosineU[size_t(x)] = c.cFirst + c.cStep * x;
            sineU[size_t(x)] = c.sFirst + c.sStep * x;
        }
        const TextureRowTerms t{cosineU.data(), sineU.data(), W, c.sineV, c.cosineV, c.offsetU, c.offsetV};
        // The same row is checked against wrap divisors from one texel up to 32767 texels.
        for (uint32_t d : {64u, 64u * 3u, 64u * 1000u, 64u * 32767u}) {
            const Divider wrap(d);
            bool allFit = true;
            std::vector<int32_t> wantU(W), wantV(W);
            for (int x = 0; x < W; ++x) {
                // The sums are formed in 64 bits, so they can leave the int32 range here without
                // overflowing.
                const int64_t a = cosineU[size_t(x)] + c.sineV, b = c.cosineV - sineU[size_t(x)];
                // The && stops at the first column that does not fit. Later columns are then left
                // unfilled, which is harmless because a declined row's outputs are never compared.
                allFit = allFit && a >= kMin && a <= kMax && b >= kMin && b <= kMax &&
                         Position64(t, wrap, wrap, x, wantU[size_t(x)], wantV[size_t(x)]);
            }
            // The outputs are prefilled with -1, so an accepted row must write every column.
            std::vector<int32_t> u(W, -1), v(W, -1);
            ASSERT_EQ(TextureRowPositions32(t, wrap, wrap, u.data(), v.data()), allFit) << d;
            // When a row is declined, only the false return is checked.
            if (allFit) {
                EXPECT_EQ(u, wantU) << d;
                EXPECT_EQ(v, wantV) << d;
            }
        }
    }
}

}  // namespace
}  // namespace velquor
