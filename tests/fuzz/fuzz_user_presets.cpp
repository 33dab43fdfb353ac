// libFuzzer target: the values under the preset key of the registry.
#include "preset_fuzz_bodies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    velquor::FuzzUserPresets(data, size);
    return 0;
}
