// libFuzzer target: the keys a host's scripting descriptor lists.
#include "settings_fuzz_bodies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    velquor::FuzzDescriptorItems(data, size);
    return 0;
}
