/*
 * Supplies the handle procedures the host gives modules, keeps each host style's parameters
 * between runs, and makes parameter blocks in memory that belongs to the host. A handle is a
 * pointer to a Block in a process-wide live set; each procedure checks that set and records any
 * misuse as text, which TakeHandleProblems hands out. ParametersForRun gives a run its parameters,
 * KeepParametersAfterRun stores what the run left, and SetKeptParameters presets them. A handle
 * that is not a host handle is taken as a Windows global block. ReleaseForeignParameters checks
 * the foreign block for writes.
 */
#include "tools/test_host/host_handles.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>

namespace testhost {

namespace {

// A host handle: a block the procedures can resize, behind a pointer that stays the same.
struct Block {
    // A resize may move the bytes, so only the Block's address stays fixed; a pointer from
    // LockProc holds until the next set size.
    std::vector<uint8_t> bytes;
    int locks = 0;
};

std::set<Block*>& Live() {
    static std::set<Block*> live;
    return live;
}
std::vector<std::string>& Problems() {
    static std::vector<std::string> problems;
    return problems;
}
Block* Own(void* handle, const char* what) {
    Block* block = static_cast<Block*>(handle);
    // A pointer never made by NewProc, or already disposed, is reported, and the caller treats the
    // call as failed.
    if (Live().count(block)) return block;
    Problems().push_back(std::string(what) + " was given a handle that is not the host's");
    return nullptr;
}

void* NewProc(int32_t size) {
    // Negative sizes and sizes above 256 MiB give null without a report.
    if (size < 0 || size > (256 << 20)) return nullptr;
    Block* block = new Block;
    block->bytes.assign(size_t(size), 0);
    Live().insert(block);
    return block;
}
void DisposeProc(void* handle) {
    // A null handle is ignored. A second dispose is reported, because the first one removed the
    // block from the set.
    if (!handle) return;
    if (Block* block = Own(handle, "dispose")) {
        Live().erase(block);
        delete block;
    }
}
int32_t GetSizeProc(void* handle) {
    Block* block = Own(handle, "get size");
    return block ? int32_t(block->bytes.size()) : 0;
}
int16_t SetSizeProc(void* handle, int32_t size) {
    Block* block = Own(handle, "set size");
    // -108 is kResultMemFull in the filter record header; the size limit is the same as NewProc's.
    if (!block || size < 0 || size > (256 << 20)) return -108;
    // The resize still happens, and it may move bytes the module has locked.
    if (block->locks > 0) Problems().push_back("set size of a locked handle");
    block->bytes.resize(size_t(size), 0);
    return 0;
}
void* LockProc(void* handle, uint8_t) {
    Block* block = Own(handle, "lock");
    if (!block) return nullptr;
    // Locks nest and each needs its own unlock; the second argument is ignored.
    ++block->locks;
    // A block of no bytes still gives a pointer, as the interface's procedures do.
    if (block->bytes.empty()) block->bytes.reserve(1);
    return block->bytes.data();
}
void UnlockProc(void* handle) {
    if (Block* block = Own(handle, "unlock")) {
        // An unmatched unlock is reported, and the count stays at 0.
        if (block->locks == 0) Problems().push_back("unlock of a handle that was not locked");
        else --block->locks;
    }
}
void RecoverSpaceProc(int32_t) {}

// Version 2 with eight procedures; disposing a regular handle also goes through DisposeProc, so it
// accepts only host handles.
HandleProcs g_procs = {2, 8, NewProc, DisposeProc, GetSizeProc, SetSizeProc, LockProc, UnlockProc,
                       RecoverSpaceProc, DisposeProc};

// What each style keeps between runs.
void* g_photoshopHandle = nullptr;
void* g_keptGlobal = nullptr;
std::vector<uint8_t> g_savedBytes;
// Kept apart from the bytes, so an empty saved block still counts as saved.
bool g_haveSavedBytes = false;

}  // namespace

HandleProcs* HostHandleProcs() { return &g_procs; }

bool IsHostHandle(void* handle) { return handle && Live().count(static_cast<Block*>(handle)) > 0; }

namespace {
// A movable block of the global allocator holding bytes.
void* NewGlobalBlock(const std::vector<uint8_t>& bytes) {
    // GlobalAlloc returns a handle that is reached only between lock and unlock; the result is
    // null when the allocation fails.
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    void* data = handle ? GlobalLock(handle) : nullptr;
    if (data && !bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
    if (data) GlobalUnlock(handle);
    return handle;
}
}  // namespace

void* NewHostHandle(const std::vector<uint8_t>& bytes) {
    Block* block = static_cast<Block*>(NewProc(int32_t(bytes.size())));
    if (block && !bytes.empty()) std::memcpy(block->bytes.data(), bytes.data(), bytes.size());
    return block;
}

std::vector<uint8_t> HandleBytes(void* handle) {
    if (!handle) return {};
    if (IsHostHandle(handle)) return static_cast<Block*>(handle)->bytes;
    const SIZE_T size = GlobalSize(static_cast<HGLOBAL>(handle));
    // A size of 0 covers both an empty block and a handle the allocator rejects, and either gives
    // no bytes.
    if (size == 0) return {};
    const uint8_t* data = static_cast<const uint8_t*>(GlobalLock(static_cast<HGLOBAL>(handle)));
    if (!data) return {};
    std::vector<uint8_t> bytes(data, data + size);
    GlobalUnlock(static_cast<HGLOBAL>(handle));
    return bytes;
}

void DisposeAnyHandle(void* handle) {
    if (!handle) return;
    // A global block is freed only while GlobalSize still reports it, so a block the module freed
    // is left alone.
    if (IsHostHandle(handle))
        DisposeProc(handle);
    else if (GlobalSize(static_cast<HGLOBAL>(handle)) > 0)
        GlobalFree(static_cast<HGLOBAL>(handle));
}

std::vector<std::string> TakeHandleProblems() {
    std::vector<std::string> problems;
    // Swapping empties the list, so each problem is reported once.
    problems.swap(Problems());
    return problems;
}

void* ParametersForRun(HostStyle style) {
    switch (style) {
        case HostStyle::kPhotoshop: return g_photoshopHandle;
        // A fresh handle each run, filled from the saved bytes, so the module never sees an
        // earlier run's handle.
        case HostStyle::kRepeatBytes: return g_haveSavedBytes ? NewHostHandle(g_savedBytes) : nullptr;
        case HostStyle::kGlobalKeeper: return g_keptGlobal;
        default: return nullptr;
    }
}

void KeepParametersAfterRun(HostStyle style, void* handle, bool succeeded) {
    switch (style) {
        case HostStyle::kPhotoshop:
            // Whatever the module left becomes the next run's handle, whether or not the run
            // succeeded.
            g_photoshopHandle = handle;
            break;
        case HostStyle::kRepeatBytes:
            // The bytes of a run that succeeded are saved; the handle itself goes with the record.
            if (succeeded && handle) {
                g_savedBytes = HandleBytes(handle);
                g_haveSavedBytes = true;
            }
            DisposeAnyHandle(handle);
            break;
        case HostStyle::kGlobalKeeper:
            // A block the module replaced is the host's to free; the module may have freed it already.
            if (g_keptGlobal && g_keptGlobal != handle && GlobalSize(static_cast<HGLOBAL>(g_keptGlobal)) > 0)
                GlobalFree(static_cast<HGLOBAL>(g_keptGlobal));
            g_keptGlobal = handle;
            break;
        default:
            // Styles that keep nothing dispose of whatever the module left.
            DisposeAnyHandle(handle);
    }
}

void SetKeptParameters(HostStyle style, const std::vector<uint8_t>& bytes) {
    if (style == HostStyle::kPhotoshop) {
        DisposeAnyHandle(g_photoshopHandle);
        g_photoshopHandle = NewHostHandle(bytes);
    } else if (style == HostStyle::kRepeatBytes) {
        g_savedBytes = bytes;
        g_haveSavedBytes = true;
    } else if (style == HostStyle::kGlobalKeeper) {
        DisposeAnyHandle(g_keptGlobal);
        g_keptGlobal = nullptr;
        // Empty bytes leave no kept block, whereas repeat-bytes still counts empty bytes as saved.
        if (!bytes.empty()) g_keptGlobal = NewGlobalBlock(bytes);
    }
}

namespace {

struct Foreign {
    ForeignParameters kind = ForeignParameters::kNone;
    void* value = nullptr;
    // Empty for the freed kind, which has nothing left to compare.
    std::vector<uint8_t> bytes;  // what the host's memory holds
};
Foreign g_foreign;
// The block handed out starts sizeof(void*) bytes in, and its 512 bytes fit well inside.
alignas(16) uint8_t g_hostData[4096];

std::vector<uint8_t> ForeignFill(const std::vector<uint8_t>& bytes, size_t size) {
    // 3 bytes into 16 gives those bytes and then 13 fill bytes; 600 bytes into 512 keeps the first
    // 512.
    std::vector<uint8_t> fill(size, 0x5A);
    std::copy_n(bytes.begin(), std::min(bytes.size(), size), fill.begin());
    return fill;
}

}  // namespace

void* MakeForeignParameters(ForeignParameters kind, const std::vector<uint8_t>& bytes) {
    // Only one foreign block exists at a time: the previous one is checked and freed first.
    ReleaseForeignParameters();
    g_foreign.kind = kind;
    switch (kind) {
        case ForeignParameters::kHostHeap: {
            // Larger than the module's block: a module that took it for one would write into it.
            g_foreign.bytes = ForeignFill(bytes, std::max<size_t>(bytes.size(), 512));
            uint8_t* block = static_cast<uint8_t*>(HeapAlloc(GetProcessHeap(), 0, g_foreign.bytes.size()));
            if (block) std::memcpy(block, g_foreign.bytes.data(), g_foreign.bytes.size());
            g_foreign.value = block;
            break;
        }
        case ForeignParameters::kHostData:
            // Always 512 bytes, so longer parameters are cut.
            g_foreign.bytes = ForeignFill(bytes, 512);
            std::memcpy(g_hostData + sizeof(void*), g_foreign.bytes.data(), g_foreign.bytes.size());
            g_foreign.value = g_hostData + sizeof(void*);
            break;
        case ForeignParameters::kFreed:
            // Made and freed at once, so the module is handed a handle that no longer names a
            // block.
            g_foreign.value = NewGlobalBlock(ForeignFill(bytes, std::max<size_t>(bytes.size(), 16)));
            GlobalFree(static_cast<HGLOBAL>(g_foreign.value));
            break;
        case ForeignParameters::kSmallGlobal:
            // 16 bytes whatever the input.
            g_foreign.bytes = ForeignFill(bytes, 16);
            g_foreign.value = NewGlobalBlock(g_foreign.bytes);
            break;
        default:
            break;
    }
    return g_foreign.value;
}

std::string ReleaseForeignParameters() {
    std::string problem;
    // Cleared before checking, so the next block starts from a clean state even when a problem is
    // returned.
    const Foreign foreign = g_foreign;
    g_foreign = Foreign();
    switch (foreign.kind) {
        case ForeignParameters::kHostHeap: {
            uint8_t* block = static_cast<uint8_t*>(foreign.value);
            if (!block) break;
            // A block that was resized or written is reported and left allocated; only an intact
            // block is freed.
            if (HeapSize(GetProcessHeap(), 0, block) != foreign.bytes.size())
                problem = "the host's heap block was freed or resized";
            else if (!std::equal(foreign.bytes.begin(), foreign.bytes.end(), block))
                problem = "the host's heap block was written";
            else
                HeapFree(GetProcessHeap(), 0, block);
            break;
        }
        case ForeignParameters::kHostData:
            if (!std::equal(foreign.bytes.begin(), foreign.bytes.end(), g_hostData + sizeof(void*)))
                problem = "the host's data was written";
            break;
        case ForeignParameters::kSmallGlobal: {
            HGLOBAL handle = static_cast<HGLOBAL>(foreign.value);
            // A freed handle reports size 0, which differs from the 16 kept bytes, so it shows as
            // freed or resized.
            if (GlobalSize(handle) != foreign.bytes.size())
                problem = "the host's global block was freed or resized";
            else if (HandleBytes(handle) != foreign.bytes)
                problem = "the host's global block was written";
            else
                GlobalFree(handle);
            break;
        }
        default:
            break;
    }
    // Empty when nothing was found.
    return problem;
}

}  // namespace testhost
