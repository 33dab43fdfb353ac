// libFuzzer target: decoding texture data into a slot.
#include "texture_fuzz_bodies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    velquor::FuzzSlotDecode(data, size);
    return 0;
}
