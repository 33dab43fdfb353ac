// velquor presets list | show NAME [--preset-file FILE.reg [--code-page N]]: the factory presets by their display
// names, or the user presets of a registry script that the preset dialog (or the registry editor) exported.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/preset_file.h"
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

// The user presets of a registry script: each name, and what is wrong with the values that are no preset.
int ListFile(const char* path, int codePage) {
    std::vector<ScriptPreset> presets;
    if (!ReadScriptPresets(path, presets, codePage)) return 1;
    for (const ScriptPreset& p : presets) {
        if (p.valid)
            std::printf("%s\n", p.name.c_str());
        else
            std::printf("%s\t(line %d: not a valid preset record, %zu bytes)\n", p.name.c_str(), p.line, p.data.size());
    }
    return 0;
}

int Show(const char* name, const char* file, int codePage) {
    PackedParams record;
    if (file) {
        if (!LoadRecordFromFile(file, name, record, codePage)) return 1;
    } else if (!LoadFactoryPreset(name, record)) {
        return Fail("no factory preset named '%s' (see 'velquor presets list')", name);
    }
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
    // --preset-file FILE anywhere after the subcommand.
    // --code-page N: the Windows code page of a REGEDIT4 file without byte order mark.
    const char* file = nullptr;
    int codePage = 0;
    std::vector<const char*> args;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--preset-file") && i + 1 < argc)
            file = argv[++i];
        else if (!std::strcmp(argv[i], "--code-page") && i + 1 < argc) {
            if (!ParseCodePage(argv[++i], codePage)) return 1;
        } else
            args.push_back(argv[i]);
    }
    if (args.size() == 1 && !std::strcmp(args[0], "list")) return file ? ListFile(file, codePage) : List();
    if (args.size() == 2 && !std::strcmp(args[0], "show")) return Show(args[1], file, codePage);
    return Fail("usage: velquor presets list | velquor presets show NAME  [--preset-file FILE.reg [--code-page N]]");
}

CommandRegistration registration("presets",
                                 "presets list|show NAME [--preset-file FILE.reg [--code-page N]]  the factory "
                                 "presets and their settings, or the user presets of an exported file",
                                 RunPresets);

}  // namespace
}  // namespace velquor::cli
