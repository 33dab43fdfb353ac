/*
 * Reads and writes the image size and the rectangles through the big-document record's 32-bit
 * fields when bigDocumentData is non-null. Without that record, the 16-bit fields are widened on
 * reading and narrowed on writing.
 */
#include "host/record_geometry.h"

#include <cstdint>
#include <initializer_list>

namespace velquor {

namespace {
Rect32 Widen(const Rect16& r) { return Rect32{r.top, r.left, r.bottom, r.right}; }

bool Fits16(const Rect32& r) {
    // Narrow casts without checking, so each of the four values must lie within int16_t first.
    for (int32_t v : {r.top, r.left, r.bottom, r.right})
        if (v < INT16_MIN || v > INT16_MAX) return false;
    return true;
}

Rect16 Narrow(const Rect32& r) {
    return Rect16{int16_t(r.top), int16_t(r.left), int16_t(r.bottom), int16_t(r.right)};
}

// Sizes and rectangles go through the big-document record whenever the host offers one.
bool UsesBigDocument(const FilterRecord& record) { return record.bigDocumentData != nullptr; }
}  // namespace

void ClaimBigDocument(FilterRecord* record) {
    if (record && record->bigDocumentData) record->bigDocumentData->pluginUsing32BitCoordinates = 1;
}

Point32 ImageSizeOf(const FilterRecord& record) {
    if (UsesBigDocument(record)) return record.bigDocumentData->imageSize32;
    return Point32{record.imageSize.v, record.imageSize.h};
}

Rect32 InRectOf(const FilterRecord& record) {
    return UsesBigDocument(record) ? record.bigDocumentData->inRect32 : Widen(record.inRect);
}

Rect32 OutRectOf(const FilterRecord& record) {
    return UsesBigDocument(record) ? record.bigDocumentData->outRect32 : Widen(record.outRect);
}

Rect32 MaskRectOf(const FilterRecord& record) {
    return UsesBigDocument(record) ? record.bigDocumentData->maskRect32 : Widen(record.maskRect);
}

// The record must not be null: unlike ClaimBigDocument, this function dereferences it unchecked.
void RequestRects(FilterRecord* record, const Rect32& in, const Rect32& out, const Rect32& mask) {
    if (UsesBigDocument(*record)) {
        BigDocumentRecord& big = *record->bigDocumentData;
        big.inRect32 = in;
        big.outRect32 = out;
        big.maskRect32 = mask;
        // All three rectangles must fit before any 16-bit field is written: with a bottom of
        // 40000, the old 16-bit rectangles stay as they were.
        if (!Fits16(in) || !Fits16(out) || !Fits16(mask)) return;
    }
    record->inRect = Narrow(in);
    record->outRect = Narrow(out);
    record->maskRect = Narrow(mask);
}

// A zero or negative extent counts as empty, so {0, 0, 0, 10} is empty, as is any rectangle whose
// bottom lies above its top.
bool IsEmptyRect(const Rect32& rect) { return rect.bottom <= rect.top || rect.right <= rect.left; }

}  // namespace velquor
