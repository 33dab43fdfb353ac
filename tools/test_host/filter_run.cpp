#include "tools/test_host/filter_run.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <vector>

#include "tools/test_host/ascii_text.h"
#include "tools/test_host/dialog_actions.h"
#include "tools/test_host/dialog_timing.h"
#include "tools/test_host/host_descriptors.h"
#include "tools/test_host/host_callbacks.h"
#include "tools/test_host/host_document.h"
#include "tools/test_host/host_filter_record.h"
#include "tools/test_host/host_handles.h"
#include "tools/test_host/pipl_reader.h"
#include "tools/test_host/process_resources.h"
#include "tools/test_host/record_rects.h"

namespace testhost {

namespace {

constexpr int kPiplId = 16000;
constexpr int16_t kResultNotWritten = 0x5A5A;  // what the result holds until the module writes it
constexpr int kMaxPlanes = 16;
constexpr uint8_t kUnwrittenOutput = 0xCD;   // the output before the filter writes it, when the host copies nothing
constexpr uint8_t kFiciDontCopy = 0x01;
constexpr int16_t kModeRgb = 3;
constexpr int16_t kModeRgb48 = 11;
constexpr uint32_t kHostSignature = 0x56515448;  // 'VQTH'

const char* SelectorName(int16_t selector) {
    static const char* const kNames[] = {"about", "parameters", "prepare", "start", "continue", "finish"};
    return selector >= 0 && selector <= 5 ? kNames[selector] : "?";
}

void ToColor16(uint32_t rgb, uint16_t out[3]) {
    for (int i = 0; i < 3; ++i) out[i] = uint16_t(((rgb >> (16 - 8 * i)) & 0xFF) * 257);
}

void ToColor4(uint32_t rgb, uint8_t out[4]) {
    for (int i = 0; i < 3; ++i) out[i] = uint8_t((rgb >> (16 - 8 * i)) & 0xFF);
    out[3] = 0;
}

// Reads the module's property list from its resources.
bool ReadPipl(HMODULE module, Pipl& pipl, std::string& error) {
    HRSRC info = FindResourceW(module, MAKEINTRESOURCEW(kPiplId), L"PIPL");
    if (!info) {
        error = "no PIPL resource " + std::to_string(kPiplId);
        return false;
    }
    HGLOBAL handle = LoadResource(module, info);
    const void* bytes = handle ? LockResource(handle) : nullptr;
    const DWORD size = SizeofResource(module, info);
    if (!bytes) {
        error = "cannot read the PIPL resource";
        return false;
    }
    return ParsePipl(static_cast<const uint8_t*>(bytes), size, pipl, error);
}

// The selectors of one run over one record.
class SelectorRun {
public:
    SelectorRun(const HostOptions& options, const RunInputs& inputs, const FilterDescription& filter,
                EntryPoint entry, HWND owner)
        : options_(options), inputs_(inputs), filter_(filter), entry_(entry), owner_(owner) {}

    int perform();
    int16_t result() const { return result_; }

private:
    int performSelectors();
    int16_t call(int16_t selector);
    bool buildDocument();
    void fillRecord();
    bool makeBuffers();
    void checkBuffers(int call);
    void broke(const std::string& what);
    int finish(int16_t result);

    const HostOptions& options_;
    const RunInputs& inputs_;
    const FilterDescription& filter_;
    EntryPoint entry_;
    HWND owner_;
    std::vector<uint8_t> recordBytes_ = std::vector<uint8_t>(kRecordAllocation, 0);
    FilterRecord* record_ = reinterpret_cast<FilterRecord*>(recordBytes_.data());
    PlatformData platform_ = {};
    BigDocumentStruct big_ = {};
    intptr_t data_ = 0;
    Document doc_;
    int filterCase_ = 1, reportedPlanes_ = 3;
    bool haveMask_ = false, copySource_ = true;
    HostBuffer in_, out_, mask_;
    uint64_t inHash_ = 0, maskHash_ = 0;
    bool ruleBroken_ = false, hostMemory_ = false;
    int16_t result_ = kResultOk;
};

void SelectorRun::broke(const std::string& what) {
    std::printf("rule: %s\n", what.c_str());
    ruleBroken_ = true;
}

int16_t SelectorRun::call(int16_t selector) {
    // The parameters, prepare and finish selectors may change the `parameters` handle and nothing else of the record.
    const bool touchesNothing =
        selector == kSelectorParameters || selector == kSelectorPrepare || selector == kSelectorFinish;
    std::vector<uint8_t> before;
    if (touchesNothing) before = recordBytes_;
    int16_t result = kResultNotWritten;
    entry_(selector, record_, &data_, &result);
    if (touchesNothing) {
        const size_t handleAt = offsetof(FilterRecord, parameters), handleEnd = handleAt + sizeof(void*);
        for (size_t i = 0; i < before.size(); ++i)
            if (before[i] != recordBytes_[i] && (i < handleAt || i >= handleEnd)) {
                broke(std::string("the ") + SelectorName(selector) + " selector changed the record at byte " +
                      std::to_string(i));
                break;
            }
    }
    if (result == kResultNotWritten) {
        broke(std::string("the ") + SelectorName(selector) + " selector did not write the result");
        result = kResultOk;
    }
    return result;
}

bool SelectorRun::buildDocument() {
    const Picture& picture = inputs_.picture;
    filterCase_ = options_.filterCase != kUnset ? options_.filterCase
                  : picture.planes == 4         ? (inputs_.hasMask ? 5 : 4)
                                                : (inputs_.hasMask ? 2 : 1);
    reportedPlanes_ = options_.planes != kUnset ? options_.planes : picture.planes;
    // An editable-transparency layer has a transparency plane even where the record reports 3 planes.
    int planes = std::max({picture.planes, reportedPlanes_, filterCase_ == 4 || filterCase_ == 5 ? 4 : 0});
    planes = std::min(planes, kMaxPlanes);
    const int width = options_.claimWidth != kUnset ? options_.claimWidth : picture.width;
    const int height = options_.claimHeight != kUnset ? options_.claimHeight : picture.height;
    if (!MakeDocument(picture, inputs_.hasMask ? &inputs_.mask : nullptr, width, height, planes, options_.depth,
                      !options_.output.empty(), doc_)) {
        std::printf("host: not enough memory for a %d x %d document of %d planes\n", width, height, planes);
        return false;
    }
    haveMask_ = inputs_.hasMask || options_.nullMask;
    // The filter case table says whether the host copies the source into the output first.
    copySource_ = true;
    if (filter_.hasFilterCases && filterCase_ >= 1 && filterCase_ <= 7)
        copySource_ = (filter_.caseFlags[filterCase_ - 1] & kFiciDontCopy) == 0;
    return true;
}

void SelectorRun::fillRecord() {
    FilterRecord& r = *record_;
    if (!options_.noCallbacks) {
        r.abortProc = HostAbort;
        r.progressProc = HostProgress;
    }
    // The 16-bit fields of a document above 32,767 pixels a side hold what they reach; the big-document record, when
    // offered, holds the size.
    const int16_t width16 = int16_t(std::min(doc_.width, 32767)), height16 = int16_t(std::min(doc_.height, 32767));
    r.imageSize = Point16{height16, width16};
    r.planes = int16_t(reportedPlanes_);
    r.filterRect = Rect16{0, 0, height16, width16};
    if (options_.bigDocument || HostStyle(options_.hostStyle) == HostStyle::kPhotoshop)
        OfferBigDocument(r, big_, doc_.width, doc_.height);
    ToColor16(options_.background, r.background);
    ToColor16(options_.foreground, r.foreground);
    r.isFloating = filterCase_ == 3 ? 1 : 0;
    r.haveMask = haveMask_ ? 1 : 0;
    ToColor4(options_.background, r.backColor);
    ToColor4(options_.foreground, r.foreColor);
    r.hostSig = kHostSignature;
    r.imageMode = options_.depth == 16 ? kModeRgb48 : kModeRgb;
    r.depth = options_.depthField != kUnset ? options_.depthField : options_.depth;
    r.imageHRes = r.imageVRes = 72 << 16;
    if (options_.lieWidth != kUnset && options_.lieHeight != kUnset) {
        // The record claims another size than the document's: the host gives what the document holds.
        r.imageSize = Point16{int16_t(options_.lieHeight), int16_t(options_.lieWidth)};
        r.filterRect = Rect16{0, 0, int16_t(options_.lieHeight), int16_t(options_.lieWidth)};
        if (r.bigDocumentData) OfferBigDocument(r, big_, options_.lieWidth, options_.lieHeight);
    }
    r.wholeSize = r.imageSize;
    platform_.hwnd = owner_;
    if (!options_.noPlatformData) r.platformData = &platform_;
    r.filterCase = int16_t(filterCase_);
    r.dummyPlaneValue = -1;
    r.inputRate = r.maskRate = 1 << 16;
    if (!options_.noColorPicker) r.colorServices = HostColorServices;
}

// The buffers for what the module asks for now.
bool SelectorRun::makeBuffers() {
    FilterRecord& r = *record_;
    const RecordRects asked = RequestedRects(r);
    const Rect32 inRect = ClampToDocument(asked.in, doc_), outRect = ClampToDocument(asked.out, doc_),
                 maskRect = ClampToDocument(asked.mask, doc_);
    auto note = [this](const char* what, const Rect32& asked, const Rect32& given) {
        if (!IsEmpty(asked) && (asked.top != given.top || asked.left != given.left || asked.bottom != given.bottom ||
                                asked.right != given.right))
            std::printf("note: %s %s reaches outside the %d x %d document; given %s\n", what, RectText(asked).c_str(),
                        doc_.width, doc_.height, RectText(given).c_str());
    };
    note("inRect", asked.in, inRect);
    note("outRect", asked.out, outRect);
    note("maskRect", asked.mask, maskRect);
    if (r.inHiPlane >= doc_.planes || r.outHiPlane >= doc_.planes)
        std::printf("note: planes up to %d asked of a document of %d (the extra planes hold 0)\n",
                    std::max(r.inHiPlane, r.outHiPlane), doc_.planes);
    if (std::max(r.inHiPlane - r.inLoPlane, r.outHiPlane - r.outLoPlane) >= kMaxPlanes) {
        std::printf("host: the module asked for more than %d planes\n", kMaxPlanes);
        return false;
    }

    // A 16-bit sample is two byte planes side by side (Document::bytePlanes).
    const int sb = doc_.sampleBytes, inLo = r.inLoPlane * sb, inHi = r.inHiPlane * sb + sb - 1,
              outLo = r.outLoPlane * sb, outHi = r.outHiPlane * sb + sb - 1;
    const size_t inRow = HostBuffer::RowBytesFor(inRect, inLo, inHi);
    const size_t inStride = inRow + size_t(options_.padRows);
    if (!in_.make(inRect, inLo, inHi, inStride, doc_, doc_.source, doc_.bytePlanes(), 0, true)) return false;

    const size_t outRow = HostBuffer::RowBytesFor(outRect, outLo, outHi);
    size_t outStride = outRow;
    int32_t outField = int32_t(outRow);
    if (options_.outStride == 0) {
        // No output stride from the host: the output is laid out with the input's.
        outField = 0;
        outStride = inStride;
        if (inStride < outRow) std::printf("note: the input's stride is shorter than an output row\n");
    } else if (options_.outStride != kUnset) {
        outStride = std::max(outRow, size_t(options_.outStride));
        outField = int32_t(outStride);
        if (size_t(options_.outStride) < outRow) std::printf("note: --out-stride is shorter than a row; using a row\n");
    }
    if (!out_.make(outRect, outLo, outHi, outStride, doc_, doc_.source, doc_.bytePlanes(), kUnwrittenOutput,
                   copySource_))
        return false;

    const size_t maskStride = HostBuffer::RowBytesFor(maskRect, 0, 0) + size_t(options_.padRows);
    if (haveMask_ && !doc_.mask.empty()) {
        if (!mask_.make(maskRect, 0, 0, maskStride, doc_, doc_.mask, 1, 0, true)) return false;
    } else {
        mask_.release();
    }

    r.inData = options_.nullInput ? nullptr : in_.data();
    r.inRowBytes = int32_t(inStride);
    // The odd host's 16-bit rows: the field counts samples, the rows hold twice as many bytes.
    if (options_.shortStride) r.inRowBytes = int32_t(inRow / size_t(sb));
    r.outData = options_.nullOutput ? nullptr : out_.data();
    r.outRowBytes = outField;
    r.maskData = options_.nullMask ? nullptr : mask_.data();
    r.maskRowBytes = int32_t(maskStride);
    // A host that gave less than was asked says so in the rectangles; one that is wrong about its strides claims
    // rows shorter than its buffers' (never longer: that would send the module past the buffer).
    if (options_.reportGivenRects)
        SetRects(r, RecordRects{IsEmpty(asked.in) ? asked.in : inRect, IsEmpty(asked.out) ? asked.out : outRect,
                                IsEmpty(asked.mask) ? asked.mask : maskRect});
    if (options_.inStrideField != HostOptions::kTruthful) r.inRowBytes = int32_t(options_.inStrideField);
    if (options_.outStrideField != HostOptions::kTruthful) r.outRowBytes = int32_t(options_.outStrideField);
    if (options_.maskStrideField != HostOptions::kTruthful) r.maskRowBytes = int32_t(options_.maskStrideField);
    inHash_ = in_.hash();
    maskHash_ = mask_.hash();
    return true;
}

void SelectorRun::checkBuffers(int call) {
    const std::string when = " (continue call " + std::to_string(call) + ")";
    if (!out_.guardsIntact()) broke("the module wrote outside the output rows" + when);
    if (in_.hash() != inHash_) broke("the module changed the input buffer" + when);
    if (mask_.hash() != maskHash_) broke("the module changed the mask buffer" + when);
}

int SelectorRun::finish(int16_t result) {
    result_ = result;
    if (hostMemory_) return kExitHostMemory;
    if (ruleBroken_) return kExitRuleBroken;
    return StatusForResult(result);
}

// The `parameters` handle as the host's style keeps it around the selectors, whatever they end with.
int SelectorRun::perform() {
    const HostStyle style = HostStyle(options_.hostStyle);
    HostScripting scripting(options_);
    if (!scripting.ready()) return kExitUsage;
    const ForeignParameters foreignKind = ForeignParameters(options_.foreignParameters);
    const bool procs = (style != HostStyle::kForgetful && style != HostStyle::kGlobalKeeper) || scripting.parameters();
    if (procs && foreignKind == ForeignParameters::kNone) record_->handleProcs = HostHandleProcs();
    record_->descriptorParameters = scripting.parameters();
    record_->errorString = scripting.errorString();
    void* const foreign =
        foreignKind != ForeignParameters::kNone ? MakeForeignParameters(foreignKind, options_.keptParameters) : nullptr;
    record_->parameters = foreign ? foreign : ParametersForRun(style);
    const int status = performSelectors();
    scripting.afterRun(status == kExitResultOk);
    for (const std::string& problem : TakeDescriptorProblems()) broke("descriptor procedures: " + problem);
    void* handle = record_->parameters;
    // The host's own value is its own to release (and to check: the module may neither write nor free it). A freed
    // handle is nobody's: the module's new block may be given the same value.
    const bool hostsOwn = foreign && handle == foreign && foreignKind != ForeignParameters::kFreed;
    if (hostsOwn) handle = nullptr;
    const std::vector<uint8_t> bytes = HandleBytes(handle);
    if (foreign) {
        const std::string problem = ReleaseForeignParameters();
        if (!problem.empty()) broke("the parameters handle: " + problem);
    }
    if (!handle) {
        std::printf("parameters handle: %s\n", hostsOwn ? "the host's own, left" : "none");
    } else {
        std::string hex;
        static const char kDigits[] = "0123456789abcdef";
        for (uint8_t b : bytes) hex += {kDigits[b >> 4], kDigits[b & 15]};
        std::printf("parameters handle: %s, %zu bytes: %s\n", IsHostHandle(handle) ? "the host's" : "a global block",
                    bytes.size(), hex.c_str());
    }
    KeepParametersAfterRun(style, handle, status == kExitResultOk);
    for (const std::string& problem : TakeHandleProblems()) broke("handle procedures: " + problem);
    return status == kExitResultOk && ruleBroken_ ? int(kExitRuleBroken) : status;
}

int SelectorRun::performSelectors() {
    if (!buildDocument()) return kExitHostMemory;
    fillRecord();
    std::printf("record: %d x %d, planes %d (document %d), filter case %d%s%s\n", doc_.width, doc_.height,
                reportedPlanes_, doc_.planes, filterCase_, haveMask_ ? ", mask" : "",
                copySource_ ? "" : ", output not copied from the source");
    if (options_.depth == 16) {
        // An editor offers a filter on a 16-bit document only when its property list enables RGB48.
        std::printf("record: 16-bit RGB48, depth field %d%s\n", record_->depth,
                    options_.shortStride ? ", inRowBytes counts samples" : "");
        if (!filter_.rgb48Mode) {
            std::printf("host: the property list does not enable RGB48 documents\n");
            return kExitPipl;
        }
    }

    int16_t result = kResultOk;
    if (options_.repeat) {
        std::printf("parameters: not called (a repeat)\n");
    } else {
        result = call(kSelectorParameters);
        std::printf("parameters: %d\n", result);
        if (result != kResultOk) return finish(result);
    }
    record_->maxSpace = 1 << 30;
    result = call(kSelectorPrepare);
    std::printf("prepare: %d\n", result);
    if (result != kResultOk) return finish(result);
    result = call(kSelectorStart);
    const FilterRecord& r = *record_;
    const RecordRects started = RequestedRects(r);
    std::printf("start: %d in=%s planes %d-%d out=%s planes %d-%d mask=%s%s\n", result, RectText(started.in).c_str(),
                r.inLoPlane, r.inHiPlane, RectText(started.out).c_str(), r.outLoPlane, r.outHiPlane,
                RectText(started.mask).c_str(), Uses32BitCoordinates(r) ? " (32-bit coordinates)" : "");
    if (result != kResultOk) return finish(result);

    // Editors call the continue selector while any of the three rectangles is non-empty, and the finish selector
    // after a successful start whatever the continue calls gave.
    std::unique_ptr<DialogActions> actions(new DialogActions(options_.actions, owner_));
    if (options_.bench) DialogTiming::Start(owner_);
    int calls = 0;
    auto anyRequested = [&r]() {
        const RecordRects now = RequestedRects(r);
        return !IsEmpty(now.in) || !IsEmpty(now.out) || !IsEmpty(now.mask);
    };
    while (anyRequested()) {
        if (calls == options_.maxContinue) {
            broke("the rectangles are still not empty after " + std::to_string(calls) + " continue calls");
            break;
        }
        if (!makeBuffers()) {
            std::printf("host: not enough memory for the buffers the module asked for\n");
            hostMemory_ = true;
            break;
        }
        result = call(kSelectorContinue);
        ++calls;
        checkBuffers(calls);
        const RecordRects now = RequestedRects(r);
        std::printf("continue %d: %d in=%s out=%s mask=%s\n", calls, result, RectText(now.in).c_str(),
                    RectText(now.out).c_str(), RectText(now.mask).c_str());
        std::fflush(stdout);
        if (result != kResultOk) break;
        out_.copyBack(doc_, doc_.destination, doc_.bytePlanes());
    }
    DialogTiming::Stop();
    const bool timedOut = actions->timedOut(), actionFailed = actions->failed();
    const int pending = actions->pending();
    actions.reset();
    in_.release();
    out_.release();
    mask_.release();
    if (pending > 0) std::printf("note: %d scheduled action(s) never found a dialog\n", pending);

    const int16_t finishResult = call(kSelectorFinish);
    std::printf("finish: %d\n", finishResult);
    if (result == kResultOk) result = finishResult;

    const CallbackCounts& counts = Callbacks();
    std::printf("callbacks: progress %d (last %d/%d), abort %d%s, colour picker %d\n", counts.progressCalls,
                counts.lastDone, counts.lastTotal, counts.abortCalls, counts.abortAnswered ? " (answered abort)" : "",
                counts.pickerCalls);
    if (counts.progressWentBack) std::printf("note: the progress went back\n");
    if (counts.pickerBadRecord) broke("the colour services record was malformed");

    if (result == kResultOk && !ruleBroken_ && !options_.output.empty()) {
        const int planes = std::min(doc_.planes, 4);
        std::string error;
        if (doc_.width <= 0 || doc_.height <= 0) {
            std::printf("output: none, the document is empty\n");
        } else if (!WritePng(options_.output, DestinationForPng(doc_, planes).data(), doc_.width, doc_.height, planes,
                             size_t(doc_.width) * planes * doc_.sampleBytes, error, doc_.sampleBytes * 8)) {
            std::printf("host: %s\n", error.c_str());
            return kExitPicture;
        } else {
            std::printf("output: %s\n", Narrow(options_.output).c_str());
        }
    }
    std::printf("result: %d\n", result);
    if (actionFailed) return kExitPicture;
    const int status = finish(result);
    if (status == StatusForResult(result) && timedOut) return kExitTimeout;
    return status;
}

}  // namespace

int StatusForResult(int16_t result) {
    switch (result) {
        case kResultOk: return kExitResultOk;
        case kResultUserCanceled: return kExitCancelled;
        case kResultMemFull: return kExitOutOfMemory;
        case kResultBadParameters: return kExitBadParameters;
        default: return kExitOtherResult;
    }
}

int LoadInputs(const HostOptions& options, RunInputs& inputs) {
    std::string error;
    inputs = RunInputs();
    if (options.about) return 0;
    if (options.input.empty()) {
        std::printf("host: no input picture\n");
        return kExitUsage;
    }
    if (!ReadPng(options.input, false, options.depth == 16, inputs.picture, error)) {
        std::printf("host: %s\n", error.c_str());
        return kExitPicture;
    }
    if (!options.mask.empty()) {
        if (!ReadPng(options.mask, true, false, inputs.mask, error)) {
            std::printf("host: %s\n", error.c_str());
            return kExitPicture;
        }
        if (inputs.mask.planes != 1 || inputs.mask.width != inputs.picture.width ||
            inputs.mask.height != inputs.picture.height) {
            std::printf("host: the mask must be a grey picture of the picture's size\n");
            return kExitPicture;
        }
        inputs.hasMask = true;
    }
    return 0;
}

int LoadFilter(const HostOptions& options, LoadedFilter& loaded) {
    loaded = LoadedFilter();
    HMODULE module = LoadLibraryW(options.module.c_str());
    if (!module) {
        std::printf("host: cannot load %s (error %lu)\n", Narrow(options.module).c_str(), GetLastError());
        return kExitModule;
    }
    Pipl pipl;
    std::string error;
    if (!ReadPipl(module, pipl, error) || !DescribeFilter(pipl, loaded.filter, error)) {
        std::printf("host: property list: %s\n", error.c_str());
        FreeLibrary(module);
        return kExitPipl;
    }
    const FilterDescription& filter = loaded.filter;
    loaded.entry =
        reinterpret_cast<EntryPoint>(reinterpret_cast<void*>(GetProcAddress(module, filter.entryName.c_str())));
    std::printf("module: \"%s\" in \"%s\", interface %u.%u, entry %s from '%s'%s%s\n", filter.name.c_str(),
                filter.category.c_str(), filter.version >> 16, filter.version & 0xFFFF, filter.entryName.c_str(),
                EntryPropertyKey(), loaded.entry ? "" : " (not exported)",
                filter.monitorScalingAware ? ", monitor scaling aware ('pmsa')" : "");
    if (!loaded.entry) {
        FreeLibrary(module);
        return kExitModule;
    }
    loaded.module = module;
    return 0;
}

void UnloadFilter(const HostOptions& options, LoadedFilter& loaded) {
    if (!loaded.module) return;
    FreeLibrary(loaded.module);
    loaded = LoadedFilter();
    if (GetModuleHandleW(options.module.c_str())) std::printf("note: the module is still loaded after FreeLibrary\n");
}

int RunFilter(const HostOptions& caseOptions, const RunInputs& inputs, HWND owner, int run, LoadedFilter* kept) {
    // The case's options with those added for this run.
    HostOptions options = caseOptions;
    for (const auto& added : caseOptions.runOptions) {
        std::string error;
        if (added.first == run && !ParseOptions(added.second, false, options, error)) {
            std::printf("host: --on-run %d: %s\n", run, error.c_str());
            return kExitUsage;
        }
    }
    ResetCallbacks(options.abortAfter, options.pickerColour);
    std::printf("run %d\n", run);
    if (run == 1 && options.setKept) SetKeptParameters(HostStyle(options.hostStyle), options.keptParameters);
    LoadedFilter own;
    LoadedFilter& loaded = kept ? *kept : own;
    if (!loaded.module) {
        const int status = LoadFilter(options, loaded);
        if (status != 0) return status;
    }
    const unsigned long threadsBefore = CountModuleThreads(loaded.module);
    int status;
    int16_t result = kResultOk;
    if (options.about) {
        std::vector<uint8_t> aboutRecord(kRecordAllocation, 0);
        PlatformData platform = {owner};
        if (!options.noPlatformData) *reinterpret_cast<PlatformData**>(aboutRecord.data()) = &platform;
        std::unique_ptr<DialogActions> actions(new DialogActions(options.actions, owner));
        result = kResultNotWritten;
        intptr_t data = 0;
        const std::vector<uint8_t> before = aboutRecord;
        loaded.entry(kSelectorAbout, aboutRecord.data(), &data, &result);
        std::printf("about: %d\nresult: %d\n", result, result);
        status = result == kResultNotWritten ? kExitRuleBroken : StatusForResult(result);
        if (aboutRecord != before) {
            std::printf("rule: the about selector changed its record\n");
            status = kExitRuleBroken;
        }
    } else {
        SelectorRun selectors(options, inputs, loaded.filter, loaded.entry, owner);
        status = selectors.perform();
        result = selectors.result();
    }
    const unsigned long threadsAfter = CountModuleThreads(loaded.module);
    const bool lingering = threadsAfter > threadsBefore;
    if (lingering) {
        std::printf("rule: %lu thread(s) of the module still run after its selectors returned\n",
                    threadsAfter - threadsBefore);
        if (status < kExitUsage) status = kExitRuleBroken;
    }
    if (!kept && lingering) {
        // Unloading would pull the code from under those threads (one may not even have started yet) and crash the
        // host later, in another case: the module stays loaded for the rest of the process.
        std::printf("note: the module stays loaded while its threads run\n");
        loaded = LoadedFilter();
    } else if (!kept) {
        UnloadFilter(options, loaded);
    }
    if (options.expect != kNoExpectation && status < kExitUsage) {
        // Statuses below 64 stand for result codes; the expectation is about the code itself.
        status = result == options.expect ? kExitResultOk : kExitUnexpected;
        if (status != kExitResultOk) std::printf("expectation: result %d was expected\n", options.expect);
    }
    std::fflush(stdout);
    return status;
}

}  // namespace testhost
