#include "host/parameters_handle.h"

#include <windows.h>

#include <cstring>

namespace velquor {

namespace {

// The record's handle procedures when it offers the six this code calls.
const HandleProcs* OfferedProcs(const FilterRecord* record) {
    const HandleProcs* procs = static_cast<const HandleProcs*>(record->handleProcs);
    if (!procs || procs->numHandleProcs < 6) return nullptr;
    if (!procs->newProc || !procs->disposeProc || !procs->getSizeProc || !procs->setSizeProc || !procs->lockProc ||
        !procs->unlockProc)
        return nullptr;
    return procs;
}

bool CopyInto(const HandleProcs* procs, HostHandle handle, const std::vector<uint8_t>& bytes) {
    if (procs) {
        void* block = procs->lockProc(handle, 0);
        if (!block) return false;
        if (!bytes.empty()) std::memcpy(block, bytes.data(), bytes.size());
        procs->unlockProc(handle);
        return true;
    }
    void* block = GlobalLock(static_cast<HGLOBAL>(handle));
    if (!block) return false;
    if (!bytes.empty()) std::memcpy(block, bytes.data(), bytes.size());
    GlobalUnlock(static_cast<HGLOBAL>(handle));
    return true;
}

}  // namespace

std::vector<uint8_t> ReadParametersHandle(const FilterRecord* record) {
    std::vector<uint8_t> bytes;
    if (!record || !record->parameters) return bytes;
    HostHandle handle = record->parameters;
    if (const HandleProcs* procs = OfferedProcs(record)) {
        const int32_t size = procs->getSizeProc(handle);
        if (size <= 0) return bytes;
        const void* block = procs->lockProc(handle, 0);
        if (!block) return bytes;
        bytes.assign(static_cast<const uint8_t*>(block),
                     static_cast<const uint8_t*>(block) + (size < kParametersReadMax ? size : kParametersReadMax));
        procs->unlockProc(handle);
        return bytes;
    }
    // A block of the global allocator; anything else gives a size of 0 and is not read.
    const SIZE_T size = GlobalSize(static_cast<HGLOBAL>(handle));
    if (size == 0) return bytes;
    const void* block = GlobalLock(static_cast<HGLOBAL>(handle));
    if (!block) return bytes;
    const size_t n = size < SIZE_T(kParametersReadMax) ? size_t(size) : size_t(kParametersReadMax);
    bytes.assign(static_cast<const uint8_t*>(block), static_cast<const uint8_t*>(block) + n);
    GlobalUnlock(static_cast<HGLOBAL>(handle));
    return bytes;
}

bool WriteParametersHandle(FilterRecord* record, const std::vector<uint8_t>& bytes) {
    if (!record) return false;
    const int32_t size = int32_t(bytes.size());
    HostHandle old = record->parameters;
    if (const HandleProcs* procs = OfferedProcs(record)) {
        // The host's handle, resized to the block; a new one when there is none or it cannot be resized.
        if (old && procs->setSizeProc(old, size) == 0 && procs->getSizeProc(old) >= size)
            return CopyInto(procs, old, bytes);
        HostHandle fresh = procs->newProc(size);
        if (!fresh) return false;
        if (!CopyInto(procs, fresh, bytes)) {
            procs->disposeProc(fresh);
            return false;
        }
        if (old) procs->disposeProc(old);
        record->parameters = fresh;
        return true;
    }
    // Without handle procedures: a global block. One that is large enough is used as it is; a smaller one of the
    // global allocator is replaced and freed; anything else is left to its owner.
    if (old && GlobalSize(static_cast<HGLOBAL>(old)) >= SIZE_T(size)) return CopyInto(nullptr, old, bytes);
    HGLOBAL fresh = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, SIZE_T(size));
    if (!fresh) return false;
    if (!CopyInto(nullptr, fresh, bytes)) {
        GlobalFree(fresh);
        return false;
    }
    if (old && GlobalSize(static_cast<HGLOBAL>(old)) > 0) GlobalFree(static_cast<HGLOBAL>(old));
    record->parameters = fresh;
    return true;
}

}  // namespace velquor
