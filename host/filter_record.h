#pragma once
// The host's filter record as the published plug-in interface lays it out on Windows: 4-byte packing, pointers of the
// build's width. Only the fields up to the big-document record are declared; hosts allocate more.
#include <cstddef>
#include <cstdint>

namespace velquor {

struct Point16 { int16_t v, h; };
struct Rect16 { int16_t top, left, bottom, right; };
struct Color16 { uint16_t c[3]; };

// Host callbacks use the C calling convention.
typedef uint8_t (*HostAbortProc)();
typedef void (*HostProgressProc)(int32_t done, int32_t total);
struct ColorServicesInfo;
typedef int16_t (*HostColorServicesProc)(ColorServicesInfo* info);

// What the platform pointer leads to: a record whose first field is the host's window handle.
struct PlatformData { void* hwnd; };

// Selectors and result codes of the entry point.
enum : int16_t {
    kSelectorAbout = 0,
    kSelectorParameters = 1,
    kSelectorPrepare = 2,
    kSelectorStart = 3,
    kSelectorContinue = 4,
    kSelectorFinish = 5,
};
enum : int16_t {
    kResultOk = 0,
    kResultBadPlanes = -1,
    kResultOutOfMemory = -108,
    kResultUserCancelled = -128,
    kResultBadMode = -30101,  // the filter does not work on documents of this mode or depth
};

#pragma pack(push, 4)
struct FilterRecord {
    int32_t serialNumber;
    HostAbortProc abortProc;
    HostProgressProc progressProc;
    void* parameters;
    Point16 imageSize;
    int16_t planes;
    Rect16 filterRect;
    Color16 background, foreground;
    int32_t maxSpace, bufferSpace;
    Rect16 inRect;
    int16_t inLoPlane, inHiPlane;
    Rect16 outRect;
    int16_t outLoPlane, outHiPlane;
    void* inData;
    int32_t inRowBytes;
    void* outData;
    int32_t outRowBytes;
    uint8_t isFloating, haveMask, autoMask;
    Rect16 maskRect;
    void* maskData;
    int32_t maskRowBytes;
    uint8_t backColor[4], foreColor[4];
    uint32_t hostSig;
    void* hostProc;
    int16_t imageMode;
    int32_t imageHRes, imageVRes;
    Point16 floatCoord, wholeSize;
    int32_t monitor[10];
    PlatformData* platformData;
    void* bufferProcs;
    void* resourceProcs;
    void* processEvent;
    void* displayPixels;
    void* handleProcs;
    uint8_t supportsDummyChannels, supportsAlternateLayouts;
    int16_t wantLayout, filterCase, dummyPlaneValue;
    void* premiereHook;
    void* advanceState;
    uint8_t supportsAbsolute, wantsAbsolute;
    void* getPropertyObsolete;
    uint8_t cannotUndo, supportsPadding;
    int16_t inputPadding, outputPadding, maskPadding;
    uint8_t samplingSupport, reservedByte;
    int32_t inputRate, maskRate;
    HostColorServicesProc colorServices;
    // Layer, dummy-plane and tile descriptions: not used by this filter, declared for the fields that follow.
    int16_t layerPlaneFields[20];
    int32_t inColumnBytes, inPlaneBytes, outColumnBytes, outPlaneBytes;
    void* imageServicesProcs;
    void* propertyProcs;
    int16_t tileFields[16];
    struct DescriptorParameters* descriptorParameters;  // scripting: null when the host records no actions
    void* errorString;
    void* channelPortProcs;
    void* documentInfo;
    void* sSPBasic;
    void* plugInRef;
    int32_t depth;
    void* iCCprofileData;
    int32_t iCCprofileSize;
    int32_t canUseICCProfiles;
    int32_t hasImageScrap;
    struct BigDocumentRecord* bigDocumentData;  // 32-bit coordinates: null when the host has none
};

// Sizes and rectangles with 32-bit coordinates, for documents of more than 30,000 pixels a side.
struct Point32 { int32_t v, h; };
struct Rect32 { int32_t top, left, bottom, right; };
struct BigDocumentRecord {
    int32_t pluginUsing32BitCoordinates;  // the filter sets it to 1 when it reads and writes the fields below
    Point32 imageSize32;
    Rect32 filterRect32, inRect32, outRect32, maskRect32;
    Point32 floatCoord32, wholeSize32;
};

// What `descriptorParameters` points to: the host's scripting state of the run.
struct DescriptorParameters {
    int16_t descriptorParametersVersion;
    int16_t playInfo;    // 0 show the dialog only when the descriptor is missing or wrong, 1 show it, 2 never
    int16_t recordInfo;  // what the filter asks of the host's recording: 0 dialog optional, 1 required, 2 none
    void* descriptor;    // handle of the descriptor to play, or to hand back for recording
    void* writeDescriptorProcs;
    void* readDescriptorProcs;
};

// The host's handle procedures (`handleProcs`): natural alignment, unlike the filter record.
typedef void* HostHandle;
#pragma pack(pop)
struct HandleProcs {
    int16_t handleProcsVersion;
    int16_t numHandleProcs;
    HostHandle (*newProc)(int32_t size);
    void (*disposeProc)(HostHandle handle);
    int32_t (*getSizeProc)(HostHandle handle);
    int16_t (*setSizeProc)(HostHandle handle, int32_t newSize);
    void* (*lockProc)(HostHandle handle, uint8_t moveHigh);
    void (*unlockProc)(HostHandle handle);
};
#pragma pack(push, 4)

// The about record starts with the same platform pointer.
struct AboutRecord {
    PlatformData* platformData;
};
#pragma pack(pop)

// A test host allocates at least this much for the record and zeroes it.
constexpr size_t kHostFilterRecordBytes = 1024;

// Colour services record (natural alignment).
struct ColorServicesInfo {
    int32_t infoSize;
    int16_t selector;
    int16_t sourceSpace;
    int16_t resultSpace;
    uint8_t resultGamutInfoValid;
    uint8_t resultInGamut;
    void* reservedSourceSpaceInfo;
    void* reservedResultSpaceInfo;
    int16_t colorComponents[4];
    void* reserved;
    union {
        void* pickerPrompt;
        void* globalSamplePoint;
        intptr_t specialColorID;
    } selectorParameter;
};

#define VELQUOR_CHECK_OFFSET(field, off32, off64) \
    static_assert(offsetof(FilterRecord, field) == (sizeof(void*) == 4 ? (off32) : (off64)), #field)
VELQUOR_CHECK_OFFSET(abortProc, 4, 4);
VELQUOR_CHECK_OFFSET(progressProc, 8, 12);
VELQUOR_CHECK_OFFSET(imageSize, 16, 28);
VELQUOR_CHECK_OFFSET(planes, 20, 32);
VELQUOR_CHECK_OFFSET(inRect, 52, 64);
VELQUOR_CHECK_OFFSET(inLoPlane, 60, 72);
VELQUOR_CHECK_OFFSET(inHiPlane, 62, 74);
VELQUOR_CHECK_OFFSET(outRect, 64, 76);
VELQUOR_CHECK_OFFSET(outLoPlane, 72, 84);
VELQUOR_CHECK_OFFSET(outHiPlane, 74, 86);
VELQUOR_CHECK_OFFSET(inData, 76, 88);
VELQUOR_CHECK_OFFSET(inRowBytes, 80, 96);
VELQUOR_CHECK_OFFSET(outData, 84, 100);
VELQUOR_CHECK_OFFSET(haveMask, 93, 113);
VELQUOR_CHECK_OFFSET(maskRect, 96, 116);
VELQUOR_CHECK_OFFSET(maskData, 104, 124);
VELQUOR_CHECK_OFFSET(maskRowBytes, 108, 132);
VELQUOR_CHECK_OFFSET(backColor, 112, 136);
VELQUOR_CHECK_OFFSET(foreColor, 116, 140);
VELQUOR_CHECK_OFFSET(platformData, 188, 216);
VELQUOR_CHECK_OFFSET(filterCase, 216, 268);
VELQUOR_CHECK_OFFSET(colorServices, 256, 320);
VELQUOR_CHECK_OFFSET(descriptorParameters, 356, 432);
VELQUOR_CHECK_OFFSET(errorString, 360, 440);
VELQUOR_CHECK_OFFSET(depth, 380, 480);
VELQUOR_CHECK_OFFSET(bigDocumentData, 400, 504);
#undef VELQUOR_CHECK_OFFSET
static_assert(sizeof(FilterRecord) <= kHostFilterRecordBytes, "a test host's record holds every declared field");
static_assert(sizeof(BigDocumentRecord) == 92, "BigDocumentRecord size");
static_assert(offsetof(DescriptorParameters, descriptor) == 8, "DescriptorParameters layout");
static_assert(sizeof(ColorServicesInfo) == (sizeof(void*) == 4 ? 36 : 56), "ColorServicesInfo size");

}  // namespace velquor
