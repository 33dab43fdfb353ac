#pragma once
// The parameter sets and images the comparison renders: factory presets, deterministic random sets favouring the ends
// of every range, values beyond the controls, and a few extreme settings.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/effect_params.h"
#include "tests/reference/reference_compare_harness.h"
#include "tests/reference/reference_fixture.h"

namespace velquor {
namespace reference {

EffectParams RandomParams(TestRandom& r, const TestTextures& t);
// Values a record can carry but the controls never produce: sliders up to 127, shadow up to 255, toggles 1 and 3.
EffectParams WideRandomParams(TestRandom& r, const TestTextures& t);

extern const Content kContents[5];

struct Geometry {
    int width, height, planes;
    bool mask;
};
extern const Geometry kGeometries[11];

// Gives a case the size, planes and mask of a geometry.
void ApplyGeometry(CompareCase& c, const Geometry& g);

// The first settings of a preview sequence: random settings with the preview on, geometry i % 6, content i % 5.
CompareCase SequenceStart(TestRandom& r, const TestTextures& t, int i, const std::string& label);

std::vector<CompareCase> RandomCases(int count, uint32_t seed, bool finalPath);
std::vector<CompareCase> PresetCases();
std::vector<CompareCase> ExtremeCases();

}  // namespace reference
}  // namespace velquor
