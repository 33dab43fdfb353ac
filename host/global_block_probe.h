#pragma once
// A `parameters` value of a host without handle procedures, looked at without trusting it: the value is handed to the
// global allocator only when it has a movable handle's shape and its handle-table entry is readable memory, and the
// block is used only when its size and first bytes are ours (host/parameters_block.h). Nothing here can fault on a
// wrong value or free one.
#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace velquor {

// A block of ours, locked for as long as this lives.
class OurGlobalBlock {
public:
    explicit OurGlobalBlock(void* value);
    ~OurGlobalBlock();
    OurGlobalBlock(const OurGlobalBlock&) = delete;
    OurGlobalBlock& operator=(const OurGlobalBlock&) = delete;

    bool found() const { return data_ != nullptr; }
    uint8_t* data() const { return data_; }
    size_t size() const { return size_; }

private:
    HGLOBAL handle_ = nullptr;
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

}  // namespace velquor
