// libFuzzer target: registry scripts of user presets, as the command-line tool reads them.
#include "preset_fuzz_bodies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    velquor::FuzzPresetScript(data, size);
    return 0;
}
