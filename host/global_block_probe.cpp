#include "host/global_block_probe.h"

#include "host/parameters_block.h"

namespace velquor {

namespace {

// Every page of [address, address + size) committed and readable: asked of the memory manager, never touched.
bool Readable(const void* address, size_t size) {
    const uintptr_t begin = reinterpret_cast<uintptr_t>(address);
    if (size == 0 || begin + size < begin) return false;
    const DWORD kReadable =
        PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    for (uintptr_t at = begin; at < begin + size;) {
        MEMORY_BASIC_INFORMATION info;
        if (VirtualQuery(reinterpret_cast<const void*>(at), &info, sizeof info) != sizeof info) return false;
        if (info.State != MEM_COMMIT || !(info.Protect & kReadable) || (info.Protect & (PAGE_GUARD | PAGE_NOACCESS)))
            return false;
        const uintptr_t regionEnd = reinterpret_cast<uintptr_t>(info.BaseAddress) + info.RegionSize;
        if (regionEnd <= at) return false;
        at = regionEnd;
    }
    return true;
}

}  // namespace

OurGlobalBlock::OurGlobalBlock(void* value) {
    if (!HasMovableHandleShape(reinterpret_cast<uintptr_t>(value))) return;
    // The allocator reads the handle's table entry: its flags one pointer before the value, the block's address at it.
    if (!Readable(static_cast<const char*>(value) - sizeof(void*), 2 * sizeof(void*))) return;
    HGLOBAL handle = static_cast<HGLOBAL>(value);
    const SIZE_T size = GlobalSize(handle);  // 0 for a value that is not a live block
    if (!IsOurBlockSize(size)) return;
    uint8_t* data = static_cast<uint8_t*>(GlobalLock(handle));
    if (!data) return;
    // A movable block's memory is elsewhere than its handle.
    if (static_cast<void*>(data) == value || !Readable(data, size) || !IsOurParametersBlock(size, data, size)) {
        GlobalUnlock(handle);
        return;
    }
    handle_ = handle;
    data_ = data;
    size_ = size;
}

OurGlobalBlock::~OurGlobalBlock() {
    if (data_) GlobalUnlock(handle_);
}

}  // namespace velquor
