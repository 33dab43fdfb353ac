// libFuzzer target: texture library files.
#include "texture_fuzz_bodies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    velquor::FuzzTextureRecords(data, size);
    return 0;
}
