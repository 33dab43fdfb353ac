#pragma once
// The relief kernel: rings of eight tap pairs around a pixel, each comparing the height at A with the height at the
// diametrically opposite point B. Built plainly from the ring weights, without the fast path's linear offsets.
#include <vector>

namespace velquor {
namespace reference {

struct RefTap {
    int ring;                 // j
    int direction;            // k, 0 .. 7
    int rowA, colA;           // offset of A from the pixel
    int rowB, colB;           // offset of B
    int weight;               // ring weight times the multiplicity of skipped rings
    int uWeight, vWeight;
    int expected;             // expected height difference for the inclination
};

struct RefReliefKernel {
    int radius = 0;           // R
    int rings = 0;            // N
    double sigma = 0;
    std::vector<int> ringWeight;  // g(j) for j = 0 .. N - 1 (index 0 unused)
    std::vector<RefTap> taps;
    long long weightSum = 0, uSum = 0, vSum = 0;  // each raised to at least 1
    std::vector<int> fourthRoot;                  // 16384 entries
};

// radius R >= 2, inclination P (0-100), light angle L in radians.
RefReliefKernel RefBuildReliefKernel(int radius, int inclination, double lightAngle);

// The ring weight g(j) for the kernel's sigma.
int RefRingWeight(int ring, double sigma);

}  // namespace reference
}  // namespace velquor
