#include "host/parameters_handle.h"

#include <windows.h>

#include <cstring>

#include "host/global_block_probe.h"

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
    void* block = procs->lockProc(handle, 0);
    if (!block) return false;
    if (!bytes.empty()) std::memcpy(block, bytes.data(), bytes.size());
    procs->unlockProc(handle);
    return true;
}

// A new movable global block holding bytes, or none.
HGLOBAL NewGlobalBlock(const std::vector<uint8_t>& bytes) {
    HGLOBAL fresh = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, SIZE_T(bytes.size()));
    if (!fresh) return nullptr;
    void* block = GlobalLock(fresh);
    if (!block) {
        GlobalFree(fresh);
        return nullptr;
    }
    if (!bytes.empty()) std::memcpy(block, bytes.data(), bytes.size());
    GlobalUnlock(fresh);
    return fresh;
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
    // Without handle procedures only a block of ours is read (host/global_block_probe.h); anything else is no handle.
    const OurGlobalBlock ours(handle);
    if (!ours.found()) return bytes;
    const size_t n = ours.size() < size_t(kParametersReadMax) ? ours.size() : size_t(kParametersReadMax);
    bytes.assign(ours.data(), ours.data() + n);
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
    // Without handle procedures: a block of ours that is large enough is rewritten in place. Anything else gets a new
    // block; the old value is left to the host, whose memory it may be, and is never freed or written.
    {
        const OurGlobalBlock ours(old);
        if (ours.found() && ours.size() >= bytes.size()) {
            if (!bytes.empty()) std::memcpy(ours.data(), bytes.data(), bytes.size());
            return true;
        }
    }
    HGLOBAL fresh = NewGlobalBlock(bytes);
    if (!fresh) return false;
    record->parameters = fresh;
    return true;
}

}  // namespace velquor
