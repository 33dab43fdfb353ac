// The blur halves of a whole render against the literal per-pixel shader, on pictures whose sizes put the edges of
// the column tiles (64 columns), of the kernels' vector chunks (16 or 32 elements) and the line ends in every
// place: a last tile of a few columns, a tile row of exactly one chunk, lines shorter than the blur's reach (every
// position cut at both ends), tall narrow pictures; from the narrowest blur to the widest, on one and on three
// threads.
#include <gtest/gtest.h>

#include <random>

#include "tests/engine/render_fixture.h"

namespace velquor::test {
namespace {

struct Picture {
    int W, H, bpp;
    float scale;
};

TEST(BlurHalves, EdgesOfTilesChunksAndLinesMatchTheLiteralShader) {
    const Picture pictures[] = {
        {130, 37, 3, 1.0f},  // two full tiles and a tile of 2 columns (a tile row shorter than a chunk)
        {96, 21, 4, 1.0f},   // a tile of 32 columns: one 32-element chunk of gradients per tile row
        {75, 9, 3, 2.0f},    // fewer rows than the wide blurs reach: every row is cut at both ends
        {5, 70, 3, 1.5f},    // rows shorter than a chunk, columns of a single narrow tile
        {33, 100, 4, 3.0f},  // a line just past one chunk, wide kernels
    };
    std::mt19937 rng(23);
    for (const Picture& s : pictures) {
        for (int blur : {0, 1, 37, 100}) {
            EffectParams p = RandomEffect(rng);
            p[kBackgroundBlur] = blur;
            p[kSmoothness] = 100 - blur;
            p[kTextureIntensity] = 60;
            std::vector<uint8_t> literal;
            for (int threads : {0, 1, 3}) {  // 0: the literal shader
                RenderRun run(s.W, s.H, s.bpp, false);
                run.setParams(p);
                ASSERT_EQ(run.renderFinal(s.scale, threads == 0, threads == 0 ? 1 : threads), 0);
                if (threads == 0)
                    literal = run.output;
                else
                    EXPECT_EQ(run.output, literal) << s.W << "x" << s.H << " blur " << blur << " threads " << threads;
            }
        }
    }
}

}  // namespace
}  // namespace velquor::test
