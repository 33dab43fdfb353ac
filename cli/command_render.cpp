// velquor render INPUT OUTPUT [options]: renders the effect over a picture as the plug-in's final render does after
// the dialog closes, or (--preview) what the dialog's preview shows.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "cli/command.h"
#include "cli/picture_depth.h"
#include "cli/picture_io.h"
#include "cli/preset_file.h"
#include "engine/effect_params.h"
#include "engine/packed_params.h"
#include "engine/param_store.h"
#include "engine/param_table.h"
#include "engine/preview_buffers.h"
#include "engine/render_engine.h"
#include "engine/slotted_engine.h"
#include "platform/module_resources.h"
#include "presets/factory_presets.h"
#include "textures/texture_library.h"
#include "ui/preview/preview_downscale.h"

namespace velquor::cli {
namespace {

// Printed together with SettingsHelp when the positional arguments are not exactly two.
constexpr char kUsage[] =
    "usage: velquor render INPUT OUTPUT [options]\n"
    "  INPUT                PNG or JPEG picture (RGB, or RGBA PNG with transparency; PNG of 8 or 16 bits)\n"
    "  OUTPUT               PNG picture with the same planes, at the render's depth\n"
    "  --preset NAME        factory preset by display name (default \"Pink Stone\"); with --preset-file FILE.reg, the\n"
    "                       user preset of that name in the file\n"
    "  --preset-file FILE   a 128-byte parameter record, or a registry script of user presets (the preset dialog's\n"
    "                       Export)\n"
    "  --code-page N        the Windows code page of a REGEDIT4 --preset-file without byte order mark (1252, 1251...)\n"
    "  --set NAME=VALUE     set one parameter after the preset (decimal or 0x-hex; lightAngle also as X,Y)\n"
    "  --library FILE       add a texture library file to the collection (repeatable)\n"
    "  --mask FILE          grey selection mask of the picture's size (a 16-bit mask is reduced to 8 bits)\n"
    "  --depth 8|16         bits per sample of the render and the output (default: the input's; --preview: 8)\n"
    "  --preview            render what the dialog's preview shows (reduced to at most 600 pixels)\n"
    "  --threads N          worker threads of the final render (default: all processors)";

// Written by the SIGINT handler and read by TerminalProgress and after the preview render, so it
// is a volatile sig_atomic_t.
volatile std::sig_atomic_t g_interrupted = 0;
// -1 until the first bar is drawn; EndProgress uses this to tell whether a bar line is open.
int g_lastPercent = -1;
bool g_showProgress = false;

void OnInterrupt(int) { g_interrupted = 1; }

void ShowProgress(int32_t done, int32_t total) {
    if (!g_showProgress || total <= 0) return;
    // Computed in 64 bits, so done * 100 cannot overflow; the bar is redrawn only when the
    // percentage changes.
    const int percent = int(int64_t(done) * 100 / total);
    if (percent == g_lastPercent) return;
    g_lastPercent = percent;
    // The bar is 40 columns: at 57% it draws 22 '#' and 18 blanks, and the carriage return
    // rewrites the same line.
    const int filled = percent * 40 / 100;
    std::fprintf(stderr, "\rrendering [%.*s%*s] %3d%%", filled, "########################################",
                 40 - filled, "", percent);
    std::fflush(stderr);
}

// The terminal plays the host: Ctrl-C aborts, a bar shows the progress.
class TerminalProgress : public RenderProgress {
public:
    bool abortRequested() override { return g_interrupted != 0; }
    void reportProgress(int32_t done, int32_t total) override { ShowProgress(done, total); }
};

void EndProgress(bool completed) {
    if (!g_showProgress || g_lastPercent < 0) return;
    // A completed render finishes the bar at 100% before the newline.
    if (completed) ShowProgress(1, 1);
    std::fprintf(stderr, "\n");
}

// Parses a decimal or 0x-hex number; false for anything else.
bool ParseNumber(const char* text, int64_t& value) {
    if (!text || !*text) return false;
    char* end = nullptr;
    const bool hex = text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    // Only a digit or '-' may start a decimal number, so strtoll's skipping of blanks and a
    // leading '+' are not accepted.
    if (!hex && !((*text >= '0' && *text <= '9') || *text == '-')) return false;
    const long long v = std::strtoll(text, &end, hex ? 16 : 10);
    // Trailing characters mean the text is not a number: both 12x and a bare 0x fail.
    if (!end || *end) return false;
    value = v;
    return true;
}

// Applies one NAME=VALUE; false after printing what is wrong.
bool ApplySetting(const char* assignment, EffectParams& params) {
    const char* eq = std::strchr(assignment, '=');
    if (!eq) {
        Fail("--set needs NAME=VALUE, got '%s'", assignment);
        return false;
    }
    const std::string name(assignment, eq - assignment);
    const char* text = eq + 1;
    const ParamInfo* info = ParamInfoForIdentifier(name.c_str());
    if (!info || info->bits == 0) {  // the gallery selectors are no settings
        Fail("unknown parameter '%s'", name.c_str());
        return false;
    }
    const bool pad = info->kind == ParamKind::kPadPosition;
    // In the X,Y form each coordinate is range-checked on its own and packed by LightAngleValue.
    if (pad && std::strchr(text, ',')) {
        const char* comma = std::strchr(text, ',');
        int64_t x, y;
        if (!ParseNumber(std::string(text, comma - text).c_str(), x) || !ParseNumber(comma + 1, y)) {
            Fail("%s needs X,Y, got '%s'", info->identifier, text);
            return false;
        }
        if (x < 0 || x > kLightPadMax || y < 0 || y > kLightPadMax) {
            Fail("%s position %lld,%lld is outside the pad (0-%d each)", info->identifier, (long long)x, (long long)y,
                 kLightPadMax);
            return false;
        }
        params[info->slot] = LightAngleValue(int(x), int(y));
        return true;
    }
    int64_t v;
    if (!ParseNumber(text, v)) {
        Fail("'%s' is not a number for %s", text, name.c_str());
        return false;
    }
    // Besides lying within max, the single number must decode into an X and a Y that both lie on
    // the pad.
    if (pad && (v < 0 || v > info->max || LightAngleX(int32_t(v)) > kLightPadMax ||
                LightAngleY(int32_t(v)) > kLightPadMax)) {
        Fail("%s %lld is outside the pad (x and y 0-%d: y * 128 + x)", info->identifier, (long long)v, kLightPadMax);
        return false;
    }
    // Every value, a pad number included, must also fall within the parameter's min and max.
    if (v < info->min || v > info->max) {
        Fail("%s = %lld is out of range (%lld-%lld)", name.c_str(), (long long)v, (long long)info->min,
             (long long)info->max);
        return false;
    }
    // Goes through uint32_t so that a value above INT32_MAX that passed the range check keeps its
    // 32-bit pattern in the signed slot.
    params[info->slot] = int32_t(uint32_t(v));
    return true;
}

// The parameters --set takes, one a line, in the dialog's order: identifier, values, caption.
std::string SettingsHelp() {
    std::string help = "parameters of --set (NAME, values, caption in the dialog):";
    for (int slot = 0; slot < kEffectParamCount; ++slot) {
        const ParamInfo* info = ParamInfoForSlot(slot);
        // Slots that ApplySetting rejects are left out, so every listed name is one that --set
        // accepts.
        if (!info || info->bits == 0) continue;
        char values[48];
        switch (info->kind) {
            case ParamKind::kToggle:
                std::snprintf(values, sizeof values, "%lld off, %lld on", (long long)info->min, (long long)info->max);
                break;
            case ParamKind::kTextureId:
                std::snprintf(values, sizeof values, "id 0-0x%llX", (long long)info->max);
                break;
            case ParamKind::kPadPosition:
                std::snprintf(values, sizeof values, "X,Y 0-%d (or y*128+x)", kLightPadMax);
                break;
            case ParamKind::kColor:
                // The highest mode is read from the parameter's max through CutoffMode.
                std::snprintf(values, sizeof values, "0xMBBGGRR, M mode 0-%d", CutoffMode(int32_t(info->max)));
                break;
            default:
                std::snprintf(values, sizeof values, "%lld-%lld", (long long)info->min, (long long)info->max);
        }
        char line[160];
        // snprintf cuts an over-long line at the buffer's size instead of overflowing it.
        std::snprintf(line, sizeof line, "\n  %-20s %-22s %s", info->identifier, values, info->label);
        help += line;
    }
    return help;
}

// The factory library's file: next to the program, or else extracted from the program's own data for this run.
class FactoryLibraryFile {
public:
    // The path is empty when neither the file nor the extracted copy can be had; RunRender then
    // fails.
    FactoryLibraryFile() {
        path_ = FactoryLibraryPath();
        if (!path_.empty() && access(path_.c_str(), R_OK) == 0) return;
        path_.clear();
        ResourceBytes bytes;
        if (!FindModuleResource(kTextureLibraryResourceType, kTextureLibraryResourceName, bytes)) return;
        // mkstemp needs a writable array and replaces the XXXXXX in it with the name it creates.
        char name[] = "/tmp/velquor-factory-XXXXXX";
        const int fd = mkstemp(name);
        if (fd < 0) return;
        // A short write counts as a failure, and the partial file is removed.
        const bool ok = write(fd, bytes.data, bytes.size) == ssize_t(bytes.size);
        close(fd);
        if (!ok) {
            unlink(name);
            return;
        }
        path_ = name;
        temporary_ = true;
    }
    // Only an extracted copy is deleted; a library file next to the program stays.
    ~FactoryLibraryFile() {
        if (temporary_) unlink(path_.c_str());
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool temporary_ = false;
};

struct Options {
    const char* input = nullptr;
    const char* output = nullptr;
    const char* preset = kDefaultFactoryPreset;
    // Tells an explicit --preset from the default, which matters only with --preset-file.
    bool presetGiven = false;
    const char* presetFile = nullptr;
    int codePage = 0;  // --code-page: a REGEDIT4 preset file in a Windows code page
    const char* mask = nullptr;
    std::vector<const char*> settings;
    std::vector<const char*> libraries;
    bool preview = false;
    int threads = 0;
    int depth = 0;  // --depth: 8 or 16; 0 the input's
};

bool ParseOptions(int argc, char** argv, Options& o) {
    std::vector<const char*> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument as the option's value, moving i past it; fails at the end of the
        // list.
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) {
                Fail("%s needs a value", a.c_str());
                return false;
            }
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (a == "--preset") {
            if (!value(o.preset)) return false;
            o.presetGiven = true;
        } else if (a == "--preset-file") {
            if (!value(o.presetFile)) return false;
        } else if (a == "--code-page") {
            if (!value(v) || !ParseCodePage(v, o.codePage)) return false;
        } else if (a == "--mask") {
            if (!value(o.mask)) return false;
        } else if (a == "--set") {
            if (!value(v)) return false;
            o.settings.push_back(v);
        } else if (a == "--library") {
            if (!value(v)) return false;
            o.libraries.push_back(v);
        } else if (a == "--preview") {
            o.preview = true;
        } else if (a == "--threads") {
            int64_t n;
            if (!value(v)) return false;
            if (!ParseNumber(v, n) || n < 1 || n > 256) {
                Fail("--threads needs a number from 1 to 256");
                return false;
            }
            o.threads = int(n);
        } else if (a == "--depth") {
            if (!value(v)) return false;
            if (std::strcmp(v, "8") != 0 && std::strcmp(v, "16") != 0) {
                Fail("--depth needs 8 or 16, got '%s'", v);
                return false;
            }
            // atoi is enough here, since v is exactly "8" or "16".
            o.depth = std::atoi(v);
        } else if (a.size() > 1 && a[0] == '-') {
            Fail("unknown option '%s'", a.c_str());
            return false;
        } else {
            positional.push_back(argv[i]);
        }
    }
    // Exactly INPUT and OUTPUT are needed; otherwise the usage and the list of --set names are
    // printed.
    if (positional.size() != 2) {
        std::fprintf(stderr, "%s\n%s\n", kUsage, SettingsHelp().c_str());
        return false;
    }
    // The preview always renders at 8 bits, so only --depth 16 conflicts with it.
    if (o.preview && o.depth == 16) {
        Fail("--preview renders the dialog's preview, which is 8 bits; --depth 16 does not go with it");
        return false;
    }
    o.input = positional[0];
    o.output = positional[1];
    return true;
}

int RunRender(int argc, char** argv) {
    Options o;
    // Bad options end with exit code 2; every later failure returns Fail's 1.
    if (!ParseOptions(argc, argv, o)) return 2;

    // Settings: the preset (or record file), then the individual settings.
    PackedParams record;
    if (o.presetFile) {
        // The file gets a preset name only when --preset was given explicitly; otherwise it gets
        // nullptr.
        if (!LoadRecordFromFile(o.presetFile, o.presetGiven ? o.preset : nullptr, record, o.codePage)) return 1;
    } else if (!LoadFactoryPreset(o.preset, record)) {
        std::string names;
        // Puts every factory preset name, separated by commas, into the error.
        for (const std::string& n : FactoryPresetDisplayNames()) names += (names.empty() ? "" : ", ") + n;
        return Fail("unknown preset '%s' (factory presets: %s)", o.preset, names.c_str());
    }
    EffectParams params;
    UnpackAll(kParamLayout, record, params);
    bool previewSet = false;
    // Settings apply in command-line order, so a later --set of the same name wins.
    for (const char* s : o.settings) {
        if (!ApplySetting(s, params)) return 1;
        // Records an explicit preview= setting, which turns off the dialog's rearming of the
        // toggle below.
        if (!std::strncmp(s, "preview=", 8)) previewSet = true;
    }

    Picture picture, mask;
    std::string error;
    if (!ReadPicture(o.input, false, picture, error, true)) return Fail("%s", error.c_str());
    // The render's depth: the input's unless --depth says otherwise; the preview is 8 bits like the dialog's.
    const int depth = o.preview ? 8 : o.depth ? o.depth : picture.depth;
    if (!ConvertPictureDepth(picture, depth, error)) return Fail("%s", error.c_str());
    if (o.mask) {
        // The engine takes one byte a pixel: a 16-bit mask is read reduced to 8 bits.
        if (!ReadPicture(o.mask, true, mask, error)) return Fail("%s", error.c_str());
        // A mask must have one plane and match the picture's size exactly, since it is read with
        // the picture's width as its row stride.
        if (mask.planes != 1)
            return Fail("%s: the mask must be a grey picture (8-bit grey, or 16-bit reduced to 8 bits)", o.mask);
        if (mask.width != picture.width || mask.height != picture.height)
            return Fail("the mask is %d x %d but the picture is %d x %d", mask.width, mask.height, picture.width,
                        picture.height);
    }
    const int W = picture.width, H = picture.height, planes = picture.planes;
    // Bytes per pixel: RGBA at 16 bits gives 4 * 16 / 8 = 8, and RGB at 8 bits gives 3.
    const int pixelBytes = planes * depth / 8;

    // The collection: the factory library and the given files.
    FactoryLibraryFile factory;
    if (factory.path().empty()) return Fail("the factory texture library is missing");
    TextureLibrary library("", "", kDefaultTextureGrid, ".8tx");
    // The factory library goes in first, before any --library file.
    library.addFile(factory.path().c_str(), false);
    for (const char* file : o.libraries) {
        if (access(file, R_OK) != 0) return Fail("cannot read '%s'", file);
        const int before = library.count();
        library.addFile(file, false);
        if (library.count() != before) continue;
        // Nothing new: either every texture of the file is loaded already (the factory library given again), which
        // is fine, or the file holds no texture record at all, which is a mistake.
        TextureLibrary probe("", "", kDefaultTextureGrid, ".8tx");
        // Compares against a fresh library's own count rather than assuming it starts at zero.
        const int empty = probe.count();
        probe.addFile(file, false);
        if (probe.count() == empty) return Fail("'%s' holds no texture records", file);
        std::fprintf(stderr, "velquor: note: the textures of '%s' are loaded already\n", file);
    }
    // Sorted once, after every file has been added.
    library.sortForDisplay();

    // The host as the plug-in sees it: the whole picture, its planes and mask, progress and abort.
    PictureBuffer output;
    // The output buffer has the input's byte size and starts zeroed.
    if (!output.allocate(picture.pixels.size())) return Fail("not enough memory for the output");
    std::memset(output.data(), 0, output.size());
    TerminalProgress progress;
    ParamStore store(kProductRegistryKey, kRecordKind, kRecordVariant, kParamLayout, int(kRecordLength));
    store.planes = planes;
    // Source rows are W * pixelBytes bytes long; the destination carries the same stride as a
    // ptrdiff_t.
    store.hostImage.source = BorrowedImage{picture.pixels.data(), W, H, pixelBytes, W * pixelBytes};
    store.hostImage.destination = MutableImageView{output.data(), W, H, planes, ptrdiff_t(W) * pixelBytes};
    store.hostImage.depth = depth;
    // The mask view's stride is W: one byte per pixel, rows packed.
    if (o.mask) store.hostImage.mask = MaskView{mask.pixels.data(), W};
    store.hostProgress = &progress;
    // The "Input Image" pattern is a texture of bytes: at 16 bits it shows the picture reduced to 8.
    Picture input8;
    if (depth == 16) {
        // input8 is declared outside this branch, so its pixels stay in scope for the render.
        if (!PictureAtDepth(picture, 8, input8, error)) return Fail("%s", error.c_str());
        SetFilteredImage(BorrowedImage{input8.pixels.data(), W, H, planes, W * planes});
    } else {
        SetFilteredImage(store.hostImage.source);
    }
    // The preview scale is derived from the full picture's size and used below for the preview
    // geometry.
    store.scale = PreviewScaleFor(W, H);
    // Packs the final parameters, --set values included, into the store's record.
    PackAll(store.layout, params, store.record);

    SlottedEngine rig(&store, &library);
    RenderEngine& engine = rig.engine;
    // hardware_concurrency may report 0; the max keeps at least one thread.
    engine.setThreadCount(o.threads > 0 ? o.threads : int(std::max(1u, std::thread::hardware_concurrency())));

    // From here on, Ctrl-C only sets g_interrupted instead of ending the process.
    std::signal(SIGINT, OnInterrupt);
    // Progress is drawn when standard error is a terminal or VELQUOR_PROGRESS is set to any value.
    g_showProgress = isatty(2) || std::getenv("VELQUOR_PROGRESS");
    int status = 0;
    if (o.preview) {
        // The dialog's preview: the panel's reduced copies of the picture and mask, the dialog's rules.
        const PreviewGeometry g = PreviewGeometryFor(W, H, store.scale);
        if (g.cols < 1 || g.rows < 1)
            return Fail("the preview of a %d x %d picture is empty (%d x %d pixels)", W, H, g.cols, g.rows);
        PreviewBuffers panel;
        // The panel is allocated as a kPreviewSide square; the engine's planes take the preview's
        // own size, at least 1 x 1.
        if (!panel.allocate(kPreviewSide, kPreviewSide, planes, o.mask != nullptr) ||
            !engine.allocatePlanes(std::max(1, g.cols), std::max(1, g.rows)))
            return Fail("not enough memory for the preview");
        panel.cols = g.cols;
        panel.rows = g.rows;
        // Scratch space of H rows by the preview's column count, shared by the picture's downscale
        // and the mask's.
        std::vector<uint8_t> scratch(size_t(H) * std::max(1, g.cols));
        DownscaleImage(picture.pixels.data(), planes, W * planes, W, H, g.factor, scratch.data(), std::max(1, g.cols),
                       panel.source.data(), panel.rowStride(), g);
        if (o.mask)
            DownscalePlane(PlaneView{mask.pixels.data(), 1, W}, W, H, g.factor, scratch.data(), std::max(1, g.cols),
                           MutablePlaneView{panel.mask.data(), 1, panel.bmpWidth}, g.cols, g.rows);
        // The panel is attached only for this render and detached right after it.
        store.previewPanel = &panel;
        // Opening the dialog switches the "Preview" toggle on, unless it was set explicitly here.
        g_previewRearmFlag = !previewSet;
        engine.render();
        store.previewPanel = nullptr;
        // The preview render's return value is not used; an interrupt is read from g_interrupted
        // instead.
        if (g_interrupted) status = kRenderCancelled;
        // The preview is written only when the render was not interrupted, using the panel's row
        // stride.
        if (status == 0 &&
            !WritePng(o.output, panel.output.data(), g.cols, g.rows, planes, panel.rowStride(), error, o.threads))
            return Fail("%s", error.c_str());
    } else {
        // The final render needs work planes for the whole picture.
        if (!engine.allocatePlanes(W, H)) return Fail("not enough memory for the work planes");
        status = engine.render();
        EndProgress(status == 0);
        // An aborted render counts as written, so that the abort message below is the one
        // reported; a 16-bit output is passed as 16-bit samples, with the row stride in bytes.
        const bool written =
            status != 0 ||
            (depth == 16 ? WritePng16(o.output, reinterpret_cast<const uint16_t*>(output.data()), W, H, planes,
                                      ptrdiff_t(W) * pixelBytes, error, o.threads)
                         : WritePng(o.output, output.data(), W, H, planes, W * planes, error, o.threads));
        if (!written) return Fail("%s", error.c_str());
    }
    SetFilteredImage(BorrowedImage());
    // Any nonzero status, from either path, ends with exit code 1 and no output file.
    if (status != 0) return Fail("render aborted; nothing written");
    return 0;
}

// A namespace-scope object: its constructor runs at start-up and hands the name, the usage line
// and RunRender to CommandRegistration.
CommandRegistration registration("render", "render INPUT OUTPUT [--preset NAME] [--set NAME=VALUE] [--preview] ...",
                                 RunRender);

}  // namespace
}  // namespace velquor::cli
