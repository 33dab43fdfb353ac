#pragma once
// The image's size and the rectangles the filter and the host exchange, in 32-bit coordinates. A host that offers
// the big-document record (documents of more than 30,000 pixels a side) is told that the filter uses its 32-bit
// fields, and every size and rectangle goes through them; without it, through the record's 16-bit fields.
#include "host/filter_record.h"

namespace velquor {

// Tells a host that offers the big-document record that the filter reads and writes its 32-bit fields. Called on
// every selector that hands over a filter record; a record without it is left as it is.
void ClaimBigDocument(FilterRecord* record);

// The image's size: width in h, height in v.
Point32 ImageSizeOf(const FilterRecord& record);

Rect32 InRectOf(const FilterRecord& record);
Rect32 OutRectOf(const FilterRecord& record);
Rect32 MaskRectOf(const FilterRecord& record);

// Asks for the given areas. With the big-document record the 16-bit fields are written too wherever every value
// fits them, so that both forms say the same; otherwise they are left to the host.
void RequestRects(FilterRecord* record, const Rect32& in, const Rect32& out, const Rect32& mask);

bool IsEmptyRect(const Rect32& rect);

}  // namespace velquor
