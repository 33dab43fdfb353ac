#pragma once
// The filter record as this host lays it out, written from the published interface's field list on its own (not
// shared with the module's declaration, so that a mistake there shows up here): 4-byte packing, pointers and
// callbacks of the build's width, and the offsets of both widths checked at compile time.
#include <cstddef>
#include <cstdint>

namespace testhost {

struct Point16 { int16_t v, h; };
struct Rect16 { int16_t top, left, bottom, right; };

typedef uint8_t (*AbortProc)();
typedef void (*ProgressProc)(int32_t done, int32_t total);
struct ColorServicesInfo;
typedef int16_t (*ColorServicesProc)(ColorServicesInfo* info);

// What platformData points to: the host's window first.
struct PlatformData { void* hwnd; };

#pragma pack(push, 4)
struct FilterRecord {
    int32_t serialNumber;
    AbortProc abortProc;
    ProgressProc progressProc;
    void* parameters;
    Point16 imageSize;
    int16_t planes;
    Rect16 filterRect;
    uint16_t background[3], foreground[3];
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
    ColorServicesProc colorServices;
    int16_t inLayerPlanes, inTransparencyMask, inLayerMasks, inInvertedLayerMasks, inNonLayerPlanes;
    int16_t outLayerPlanes, outTransparencyMask, outLayerMasks, outInvertedLayerMasks, outNonLayerPlanes;
    int16_t absLayerPlanes, absTransparencyMask, absLayerMasks, absInvertedLayerMasks, absNonLayerPlanes;
    int16_t inPreDummyPlanes, inPostDummyPlanes, outPreDummyPlanes, outPostDummyPlanes;
    int32_t inColumnBytes, inPlaneBytes, outColumnBytes, outPlaneBytes;
    void* imageServicesProcs;
    void* propertyProcs;
    int16_t inTileHeight, inTileWidth;
    Point16 inTileOrigin;
    int16_t absTileHeight, absTileWidth;
    Point16 absTileOrigin;
    int16_t outTileHeight, outTileWidth;
    Point16 outTileOrigin;
    int16_t maskTileHeight, maskTileWidth;
    Point16 maskTileOrigin;
    struct DescriptorParameters* descriptorParameters;
    unsigned char* errorString;
    void* channelPortProcs;
    void* documentInfo;
    void* sSPBasic;
    void* plugInRef;
    int32_t depth;
    void* iCCprofileData;
    int32_t iCCprofileSize;
    int32_t canUseICCProfiles;
    int32_t hasImageScrap;
    struct BigDocumentStruct* bigDocumentData;
};

// The 32-bit coordinates of a big document (documents above 30,000 pixels a side).
struct Point32 { int32_t v, h; };
struct Rect32 { int32_t top, left, bottom, right; };
struct BigDocumentStruct {
    int32_t PluginUsing32BitCoordinates;
    Point32 imageSize32;
    Rect32 filterRect32;
    Rect32 inRect32;
    Rect32 outRect32;
    Rect32 maskRect32;
    Point32 floatCoord32;
    Point32 wholeSize32;
};

// The scripting state of a run: play and record information, the descriptor handle and its procedures.
struct DescriptorParameters {
    int16_t descriptorParametersVersion;
    int16_t playInfo;
    int16_t recordInfo;
    void* descriptor;
    void* writeDescriptorProcs;
    void* readDescriptorProcs;
};
#pragma pack(pop)

// Hosts declare further fields after these; the record handed to the module is at least this large and zeroed.
constexpr size_t kRecordAllocation = 1024;
static_assert(sizeof(FilterRecord) <= kRecordAllocation, "record allocation");

// The handle procedures the host offers (natural alignment): new, dispose, size, resize, lock, unlock.
struct HandleProcs {
    int16_t handleProcsVersion;
    int16_t numHandleProcs;
    void* (*newProc)(int32_t size);
    void (*disposeProc)(void* handle);
    int32_t (*getSizeProc)(void* handle);
    int16_t (*setSizeProc)(void* handle, int32_t newSize);
    void* (*lockProc)(void* handle, uint8_t moveHigh);
    void (*unlockProc)(void* handle);
    void (*recoverSpaceProc)(int32_t size);
    void (*disposeRegularHandleProc)(void* handle);
};
static_assert(offsetof(HandleProcs, newProc) == (sizeof(void*) == 8 ? 8 : 4), "handle procedures");

// The colour services record: natural alignment.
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

constexpr bool k64 = sizeof(void*) == 8;
#define TESTHOST_OFFSET(field, off32, off64) \
    static_assert(offsetof(FilterRecord, field) == (k64 ? (off64) : (off32)), "offset of " #field)
TESTHOST_OFFSET(abortProc, 4, 4);
TESTHOST_OFFSET(progressProc, 8, 12);
TESTHOST_OFFSET(imageSize, 16, 28);
TESTHOST_OFFSET(planes, 20, 32);
TESTHOST_OFFSET(inRect, 52, 64);
TESTHOST_OFFSET(inLoPlane, 60, 72);
TESTHOST_OFFSET(inHiPlane, 62, 74);
TESTHOST_OFFSET(outRect, 64, 76);
TESTHOST_OFFSET(outLoPlane, 72, 84);
TESTHOST_OFFSET(outHiPlane, 74, 86);
TESTHOST_OFFSET(inData, 76, 88);
TESTHOST_OFFSET(inRowBytes, 80, 96);
TESTHOST_OFFSET(outData, 84, 100);
TESTHOST_OFFSET(outRowBytes, 88, 108);
TESTHOST_OFFSET(haveMask, 93, 113);
TESTHOST_OFFSET(maskRect, 96, 116);
TESTHOST_OFFSET(maskData, 104, 124);
TESTHOST_OFFSET(maskRowBytes, 108, 132);
TESTHOST_OFFSET(backColor, 112, 136);
TESTHOST_OFFSET(foreColor, 116, 140);
TESTHOST_OFFSET(platformData, 188, 216);
TESTHOST_OFFSET(filterCase, 216, 268);
TESTHOST_OFFSET(colorServices, 256, 320);
TESTHOST_OFFSET(descriptorParameters, 356, 432);
TESTHOST_OFFSET(errorString, 360, 440);
TESTHOST_OFFSET(channelPortProcs, 364, 448);
TESTHOST_OFFSET(depth, 380, 480);
TESTHOST_OFFSET(hasImageScrap, 396, 500);
TESTHOST_OFFSET(bigDocumentData, 400, 504);
#undef TESTHOST_OFFSET
static_assert(sizeof(BigDocumentStruct) == 92, "size of the big-document record");
static_assert(offsetof(DescriptorParameters, descriptor) == 8, "descriptor parameters");
static_assert(sizeof(ColorServicesInfo) == (k64 ? 56 : 36), "size of the colour services record");

// Selectors in the order an editor calls them, and the result codes the interface defines.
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
    kResultBadParameters = -1,
    kResultMemFull = -108,
    kResultUserCanceled = -128,
};

typedef void (*EntryPoint)(int16_t selector, void* record, intptr_t* data, int16_t* result);

}  // namespace testhost
