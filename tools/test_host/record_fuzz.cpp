#include "tools/test_host/record_fuzz.h"

#include <algorithm>
#include <cstdio>

#include "tools/test_host/filter_run.h"
#include "tools/test_host/host_handles.h"
#include "tools/test_host/process_resources.h"

namespace testhost {

namespace {

// How much memory one drawn document may take at most (source, destination and the buffers handed over), so that
// thousands of runs fit in a 32-bit process.
constexpr uint64_t kDocumentBudget = 48ull << 20;
// Growth allowed over the second half of the runs: heap fragments, far below what one leaked run would leave.
constexpr int64_t kPrivateBytesSlack = 4ll << 20;

// splitmix64: small, fast and the same everywhere.
class Generator {
public:
    Generator(uint64_t seed, int index) : state_(seed * 0x9E3779B97F4A7C15ull + uint64_t(index) * 0xD1B54A32D192ED03ull) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return n <= 0 ? 0 : int(next() % uint64_t(n)); }
    bool chance(int percent) { return below(100) < percent; }
    void fill(std::vector<uint8_t>& bytes) {
        size_t i = 0;
        for (; i + 8 <= bytes.size(); i += 8) {
            const uint64_t v = next();
            for (int k = 0; k < 8; ++k) bytes[i + k] = uint8_t(v >> (8 * k));
        }
        for (const uint64_t v = next(); i < bytes.size(); ++i) bytes[i] = uint8_t(v >> (8 * (i & 7)));
    }

private:
    uint64_t state_;
};

// Width and height: mostly up to 600 a side, small ones often, now and then a long strip of up to 5000.
void DrawSize(Generator& g, int& width, int& height) {
    const int shape = g.below(100);
    if (shape < 15) {
        width = g.below(9);
        height = g.below(9);
    } else if (shape < 80) {
        width = g.below(601);
        height = g.below(601);
    } else if (shape < 87) {
        width = 601 + g.below(4400);
        height = 1 + g.below(120);
    } else if (shape < 94) {
        width = 1 + g.below(120);
        height = 601 + g.below(4400);
    } else if (shape < 97) {
        width = 1;
        height = 1 + g.below(5000);
    } else {
        width = 1 + g.below(5000);
        height = 1;
    }
}

int PlanesToProcess(int offered, int filterCase) {
    if (offered > 4) return 4;
    if (offered == 3 && (filterCase == 4 || filterCase == 5)) return 4;
    return offered;
}

std::string Text(const char* format, long a, long b = 0, long c = 0) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, a, b, c);
    return buffer;
}

const char* ResultName(int status) {
    switch (status) {
        case kExitResultOk: return "0";
        case kExitCancelled: return "-128";
        case kExitOutOfMemory: return "-108";
        case kExitBadParameters: return "-1";
        default: return "another";
    }
}

}  // namespace

FuzzRecord DrawFuzzRecord(uint64_t seed, int index, const HostOptions& base) {
    Generator g(seed, index);
    FuzzRecord f;
    HostOptions& o = f.options;
    o = base;
    o.fuzzRecords = 0;
    o.runs = 1;
    o.output.clear();
    o.input.clear();
    o.mask.clear();
    o.actions.clear();
    o.reportResources = false;
    o.expect = kNoExpectation;
    o.reportGivenRects = true;

    int width = 0, height = 0;
    DrawSize(g, width, height);
    f.picture.width = width;
    f.picture.height = height;
    f.picture.planes = g.chance(30) ? 4 : 3;
    f.picture.pixels.resize(size_t(width) * height * f.picture.planes);
    g.fill(f.picture.pixels);
    f.summary = Text("%ldx%ld/%ld", width, height, f.picture.planes);

    // The document: the picture, or cropped or padded to another size.
    int docWidth = width, docHeight = height;
    if (g.chance(12)) {
        docWidth = g.below(width + 40);
        docHeight = g.below(height + 40);
        o.claimWidth = docWidth;
        o.claimHeight = docHeight;
        f.summary += Text(" doc %ldx%ld", docWidth, docHeight);
    }
    int reported = f.picture.planes;
    if (g.chance(40)) {
        reported = g.below(9);
        o.planes = reported;
    }
    int filterCase = f.picture.planes == 4 ? 4 : 1;
    if (g.chance(40)) {
        filterCase = g.below(10);
        o.filterCase = filterCase;
    }
    const int processed = PlanesToProcess(reported, filterCase);
    const int docPlanes = std::max({f.picture.planes, reported, filterCase == 4 || filterCase == 5 ? 4 : 0});
    f.summary += Text(" planes %ld case %ld", reported, filterCase);

    // Rows: padding after input and mask rows, the output's stride.
    const uint64_t pixels = uint64_t(docWidth) * uint64_t(docHeight);
    const uint64_t docBytes = pixels * uint64_t(std::max(docPlanes, 1)) * 3;
    const int64_t row = int64_t(docWidth) * std::max(processed, 1);
    auto fits = [&](int64_t extraPerRow) { return docBytes + uint64_t(extraPerRow) * docHeight * 3 <= kDocumentBudget; };
    if (g.chance(30)) {
        static const int kPads[] = {1, 3, 64, 4096};
        const int pad = kPads[g.below(4)];
        if (fits(pad)) {
            o.padRows = pad;
            f.summary += Text(" pad %ld", pad);
        }
    }
    const int strideShape = g.below(100);
    if (strideShape < 15) {
        o.outStride = 0;  // the field stays 0: the output has the input's stride
        f.summary += " out-stride 0";
    } else if (strideShape < 30) {
        o.outStride = int(row) + 1 + g.below(100);
        f.summary += Text(" out-stride %ld", o.outStride);
    } else if (strideShape < 38 && fits(65536)) {
        o.outStride = int(row) + 65536;
        f.summary += Text(" out-stride %ld", o.outStride);
    }

    // The selection.
    if (g.chance(25)) {
        f.hasMask = true;
        f.mask.width = width;
        f.mask.height = height;
        f.mask.planes = 1;
        f.mask.pixels.resize(size_t(width) * height);
        g.fill(f.mask.pixels);
        f.summary += " mask";
    } else if (g.chance(4)) {
        o.nullMask = true;
        f.summary += " mask-without-data";
    }
    const bool haveMask = f.hasMask || o.nullMask;

    // What the host offers besides the pixels.
    if (g.chance(12)) o.noCallbacks = true, f.summary += " no-callbacks";
    if (g.chance(15)) o.noColorPicker = true, f.summary += " no-picker";
    if (g.chance(8)) o.noPlatformData = true, f.summary += " no-platform-data";
    if (g.chance(3)) o.nullInput = true, f.summary += " no-input";
    if (g.chance(3)) o.nullOutput = true, f.summary += " no-output";
    if (g.chance(8)) {
        o.abortAfter = g.below(12);
        f.summary += Text(" abort-after %ld", o.abortAfter);
    }

    // A host wrong about its own record.
    int claimedWidth = docWidth, claimedHeight = docHeight;
    bool lies = false;
    if (g.chance(8)) {
        const bool larger = g.chance(60);
        claimedWidth = larger ? docWidth + g.below(300) : g.below(docWidth + 1);
        claimedHeight = larger ? docHeight + 1 + g.below(300) : g.below(docHeight + 1);
        o.lieWidth = claimedWidth;
        o.lieHeight = claimedHeight;
        // Rows longer than the document's, or more rows than it has: the host gives less than the module asks.
        lies = claimedWidth > docWidth || claimedHeight > docHeight;
        f.summary += Text(" claims %ldx%ld", claimedWidth, claimedHeight);
    }
    const int64_t claimedRow = int64_t(claimedWidth) * std::max(processed, 1);
    if (g.chance(4) && claimedRow > 0) {
        static const int64_t kShort[] = {0, -1, -(int64_t(1) << 20)};
        o.inStrideField = g.chance(50) ? claimedRow - 1 - g.below(int(std::min<int64_t>(claimedRow, 1000))) : kShort[g.below(3)];
        f.summary += Text(" in-stride-field %ld", long(o.inStrideField));
        lies = true;
    }
    if (g.chance(4) && claimedRow > 0) {
        o.outStrideField = g.chance(50) ? claimedRow - 1 : -int64_t(1 + g.below(100000));
        f.summary += Text(" out-stride-field %ld", long(o.outStrideField));
        lies = true;
    }
    if (haveMask && claimedWidth > 0 && g.chance(15)) {
        o.maskStrideField = g.chance(50) ? claimedWidth - 1 : -1;
        f.summary += Text(" mask-stride-field %ld", long(o.maskStrideField));
        lies = true;
    }

    // Drawn last, so that the draws above stay those of earlier versions for every seed.
    // The parameters handle as hosts keep it: a repeat or a menu run, with nothing kept, with bytes of another
    // filter or a damaged block that begins like the module's own, or with what the last run left.
    if (g.chance(30)) {
        o.hostStyle = g.chance(50) ? 1 : 2;
        o.repeat = g.chance(50);
        f.summary += o.hostStyle == 1 ? " photoshop" : " repeat-bytes";
        if (o.repeat) f.summary += " repeat";
        if (g.chance(60)) {
            static const int kSizes[] = {0, 1, 8, 135, 136, 137, 4096};
            o.setKept = true;
            o.keptParameters.resize(size_t(kSizes[g.below(7)]));
            g.fill(o.keptParameters);
            static const uint8_t kHeader[8] = {'V', 'q', 'S', 't', 1, 0, 128, 0};
            if (o.keptParameters.size() >= 8 && g.chance(50))
                std::copy(kHeader, kHeader + 8, o.keptParameters.begin());
            f.summary += Text(" kept %ld bytes", long(o.keptParameters.size()));
        }
    }
    // The big-document record (the photoshop habit offers it anyway): sizes and rectangles in 32-bit fields, the
    // claimed size and its lies there as well.
    if (g.chance(15)) {
        o.bigDocument = true;
        f.summary += " big-document";
    }

    // A 16-bit document (RGB48): the depth field as hosts set it, left 0 (the image mode tells), or a depth the
    // module refuses; now and then inRowBytes counting samples instead of bytes, as one open host does. Rows the
    // module cannot read at 16 bits make the record unworkable.
    bool shortRows = false;
    if (g.chance(20) && fits(row)) {
        o.depth = 16;
        // Samples off 2-byte boundaries (odd padding, an odd output stride longer than a 16-bit row) are refused too.
        shortRows = (o.padRows & 1) != 0 || (o.outStride > 2 * row && (o.outStride & 1) != 0);
        static const int kFields[] = {16, 16, 16, 0, 0, 32};
        o.depthField = kFields[g.below(6)];
        f.badDepth = o.depthField == 32;
        o.shortStride = g.chance(10);
        shortRows = shortRows || o.shortStride;
        f.summary += Text(" depth 16 field %ld", o.depthField) + (o.shortStride ? " short-stride" : "");
    }

    // What the module can work on: 3 or more planes, a picture, the buffers it needs, and rows at least as long as
    // the record's (the start selector refuses fewer planes; an empty picture asks for nothing).
    const bool empty = claimedWidth <= 0 || claimedHeight <= 0;
    f.workable = reported >= 3 && !empty && !o.nullInput && !o.nullOutput && !o.nullMask && !lies && !f.badDepth &&
                 !shortRows;
    return f;
}

int RunRecordFuzz(const HostOptions& base, HWND owner) {
    const int n = base.fuzzRecords;
    std::printf("fuzz: %d records from seed %llu\n", n, (unsigned long long)base.seed);
    const DWORD start = GetTickCount();
    int counts[5] = {}, failures = 0, firstFailure = 0;
    LoadedFilter kept;
    ProcessResources half;
    for (int i = 0; i < n; ++i) {
        FuzzRecord f = DrawFuzzRecord(base.seed, i, base);
        std::printf("fuzz %d: %s\n", i, f.summary.c_str());
        RunInputs inputs;
        inputs.picture = std::move(f.picture);
        inputs.mask = std::move(f.mask);
        inputs.hasMask = f.hasMask;
        if (f.options.setKept) {
            SetKeptParameters(HostStyle(f.options.hostStyle), f.options.keptParameters);
            f.options.setKept = false;
        }
        const int status = RunFilter(f.options, inputs, owner, i + 1, base.keepLoaded ? &kept : nullptr);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);

        // The result must fit the record: the start selector refuses fewer than 3 planes (-1); an empty picture
        // asks for nothing (0); a record the module cannot work on gets an error, never 0; one it can work on 0, or
        // -128 once the host said stop.
        const int planes = f.options.planes != kUnset ? f.options.planes : inputs.picture.planes;
        const int claimedWidth = f.options.lieWidth != kUnset ? f.options.lieWidth
                                 : f.options.claimWidth != kUnset ? f.options.claimWidth : inputs.picture.width;
        const int claimedHeight = f.options.lieHeight != kUnset ? f.options.lieHeight
                                  : f.options.claimHeight != kUnset ? f.options.claimHeight : inputs.picture.height;
        bool fits;
        if (status >= kExitUsage) {
            fits = false;
        } else if (planes < 3) {
            fits = status == kExitBadParameters;
        } else if (f.badDepth) {
            fits = status == kExitOtherResult;  // -30101: the start selector refuses the document's depth
        } else if (claimedWidth <= 0 || claimedHeight <= 0) {
            fits = status == kExitResultOk;
        } else if (!f.workable) {
            fits = status == kExitOutOfMemory || status == kExitBadParameters;
        } else {
            fits = status == kExitResultOk ||
                   (status == kExitCancelled && f.options.abortAfter != kUnset && !f.options.noCallbacks);
        }
        ++counts[std::min(status, 4)];
        if (!fits) {
            ++failures;
            if (!firstFailure) firstFailure = status >= kExitUsage ? status : int(kExitRuleBroken);
            std::printf("fuzz FAIL %d: status %d (result %s) does not fit the record (%s): %s\n", i, status,
                        ResultName(status), f.workable ? "workable" : "not workable", f.summary.c_str());
        }
        if (i + 1 == n / 2) half = MeasureProcess();
        std::fflush(stdout);
    }
    UnloadFilter(base, kept);
    if (n >= 20) {
        // Over the second half every kind of record has come by already: what grows from there on is a leak.
        const ProcessResources end = MeasureProcess();
        const long gdi = long(end.gdiObjects) - long(half.gdiObjects), user = long(end.userObjects) - long(half.userObjects);
        const long handles = long(end.handles) - long(half.handles), threads = long(end.threads) - long(half.threads);
        const long long bytes = (long long)end.privateBytes - (long long)half.privateBytes;
        std::printf("fuzz: growth over the second half: gdi %+ld user %+ld handles %+ld threads %+ld private %+lld\n",
                    gdi, user, handles, threads, bytes);
        const std::string types = DescribeGrowthByType(half, end);
        if (!types.empty()) std::printf("fuzz: by type: %s\n", types.c_str());
        if (gdi > 0 || user > 0 || handles > 1 || threads > 0 || bytes > kPrivateBytesSlack) {
            std::printf("fuzz FAIL: the process grew over the second half of the runs\n");
            ++failures;
            if (!firstFailure) firstFailure = kExitRuleBroken;
        }
    }
    std::printf("fuzz: %d runs in %.1f s: result 0: %d, -128: %d, -108: %d, -1: %d, other: %d; failures: %d\n", n,
                (GetTickCount() - start) / 1000.0, counts[0], counts[1], counts[2], counts[3], counts[4], failures);
    std::fflush(stdout);
    return firstFailure;
}

}  // namespace testhost
