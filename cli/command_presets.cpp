// velquor presets list | show NAME: the factory presets by their display names.
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/command.h"
#include "engine/effect_params.h"
#include "engine/packed_params.h"
#include "engine/param_layout.h"
#include "engine/param_table.h"
#include "presets/factory_presets.h"

namespace velquor::cli {
namespace {

int List() {
    for (const std::string& name : FactoryPresetDisplayNames()) std::printf("%s\n", name.c_str());
    return 0;
}

void PrintParam(const ParamInfo& info, int32_t value) {
    const char* id = info.identifier;
    switch (info.kind) {
        case ParamKind::kTextureId:
            std::printf("%-22s %08X\n", id, uint32_t(value));
            break;
        case ParamKind::kColor:
            std::printf("%-22s %07X (mode %d, red %d, green %d, blue %d)\n", id, uint32_t(value), CutoffMode(value),
                        value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
            break;
        case ParamKind::kPadPosition:
            std::printf("%-22s %d,%d\n", id, LightAngleX(value), LightAngleY(value));
            break;
        default:
            std::printf("%-22s %d\n", id, value);
    }
}

int Show(const char* name) {
    PackedParams record;
    if (!LoadFactoryPreset(name, record)) return Fail("no factory preset named '%s' (see 'velquor presets list')", name);
    EffectParams params;
    UnpackAll(kParamLayout, record, params);
    // Every packed parameter, in slot order.
    for (int index = 0; index < kEffectParamCount; ++index) {
        const ParamInfo* info = ParamInfoForSlot(index);
        if (info && info->bits > 0) PrintParam(*info, params[index]);
    }
    return 0;
}

int RunPresets(int argc, char** argv) {
    if (argc == 2 && !std::strcmp(argv[1], "list")) return List();
    if (argc == 3 && !std::strcmp(argv[1], "show")) return Show(argv[2]);
    return Fail("usage: velquor presets list | velquor presets show NAME");
}

CommandRegistration registration("presets", "presets list|show NAME  the factory presets and their settings",
                                 RunPresets);

}  // namespace
}  // namespace velquor::cli
