/*
 * Moves the module's in, out and mask rectangles between the filter record and one 32-bit triple.
 * RequestedRects reads them and SetRects writes them back. Each picks the big-document fields once
 * an offered record carries the module's flag, else the 16-bit fields, widening or narrowing on
 * the way. OfferBigDocument must run before the module can choose the 32-bit path.
 */
#include "tools/test_host/record_rects.h"

#include <algorithm>

namespace testhost {

namespace {
Rect32 Widen(const Rect16& r) { return Rect32{r.top, r.left, r.bottom, r.right}; }
// Saturates instead of wrapping: 40000 becomes 32767 and -40000 becomes -32768.
int16_t Clamp16(int32_t v) { return int16_t(std::min<int32_t>(std::max<int32_t>(v, -32768), 32767)); }
Rect16 Narrow(const Rect32& r) { return Rect16{Clamp16(r.top), Clamp16(r.left), Clamp16(r.bottom), Clamp16(r.right)}; }
}  // namespace

void OfferBigDocument(FilterRecord& record, BigDocumentStruct& big, int width, int height) {
    // Value-initialising resets every field, so the module's flag starts at zero.
    big = BigDocumentStruct();
    // Height comes first, as in the rectangles' top/left/bottom/right order: 800 wide by 600 high
    // gives {600, 800}.
    big.imageSize32 = Point32{height, width};
    big.filterRect32 = Rect32{0, 0, height, width};
    big.wholeSize32 = big.imageSize32;
    // The record keeps only a pointer, so `big` must outlive every later use of the record.
    record.bigDocumentData = &big;
}

bool Uses32BitCoordinates(const FilterRecord& record) {
    // A record that was never offered the struct has a null pointer and always takes the 16-bit
    // fields.
    return record.bigDocumentData && record.bigDocumentData->PluginUsing32BitCoordinates != 0;
}

RecordRects RequestedRects(const FilterRecord& record) {
    if (Uses32BitCoordinates(record)) {
        const BigDocumentStruct& big = *record.bigDocumentData;
        return RecordRects{big.inRect32, big.outRect32, big.maskRect32};
    }
    return RecordRects{Widen(record.inRect), Widen(record.outRect), Widen(record.maskRect)};
}

void SetRects(FilterRecord& record, const RecordRects& rects) {
    if (Uses32BitCoordinates(record)) {
        BigDocumentStruct& big = *record.bigDocumentData;
        big.inRect32 = rects.in;
        big.outRect32 = rects.out;
        big.maskRect32 = rects.mask;
        return;
    }
    record.inRect = Narrow(rects.in);
    record.outRect = Narrow(rects.out);
    record.maskRect = Narrow(rects.mask);
}

}  // namespace testhost
