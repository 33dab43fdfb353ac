#pragma once
// A stand-in for the image editor: a host record with a synthetic 4-plane picture, host colours and a colour
// picker that answers with a fixed colour.
#include <cstdint>
#include <vector>

#include "host/filter_record.h"

namespace velquor {

class GalleryHost {
public:
    GalleryHost(int width, int height, int planes);
    FilterRecord* record() { return reinterpret_cast<FilterRecord*>(recordBytes_.data()); }

private:
    std::vector<uint8_t> recordBytes_;
    std::vector<uint8_t> input_, output_;
};

}  // namespace velquor
