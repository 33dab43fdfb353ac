#pragma once
// Where the host reads the rectangles the module asks for and writes back what it gave: the big-document record's
// 32-bit fields once the module says it uses them, else the record's 16-bit fields, as editors that offer the
// big-document record do.
#include "tools/test_host/host_filter_record.h"

namespace testhost {

struct RecordRects {
    Rect32 in, out, mask;
};

// Offers the big-document record for a width x height document: the 32-bit size and rectangles; the 16-bit size
// fields keep what they reach (at most 32767).
void OfferBigDocument(FilterRecord& record, BigDocumentStruct& big, int width, int height);

// Whether the module asked for the 32-bit fields (the host offered them and the module set the flag).
bool Uses32BitCoordinates(const FilterRecord& record);

RecordRects RequestedRects(const FilterRecord& record);
void SetRects(FilterRecord& record, const RecordRects& rects);

}  // namespace testhost
