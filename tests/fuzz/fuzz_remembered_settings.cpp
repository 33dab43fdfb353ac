// libFuzzer target: the bytes a host hands back in the parameters handle.
#include "settings_fuzz_bodies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    velquor::FuzzRememberedSettings(data, size);
    return 0;
}
