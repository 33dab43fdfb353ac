// The global allocation functions of the native test program: malloc and free, refusing requests on demand.
#include "tests/engine/failing_allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace velquor::test {
namespace {

// Zero switches refusal off. The constructor never stores 0, so it holds 0 only before the first
// FailingAllocations object exists and after one is destroyed.
std::atomic<size_t> g_minimumBytes{0};  // 0: every request is granted
// The number of large requests still to be granted before refusals begin.
std::atomic<size_t> g_allowed{0};
std::atomic<size_t> g_refused{0};

// Requests below the minimum always pass. For large ones, the compare-exchange loop takes one
// grant atomically, so two threads cannot both spend the last grant. Once the grants are used up,
// every large request is refused and counted.
bool Refuse(size_t bytes) {
    const size_t minimum = g_minimumBytes.load();
    if (minimum == 0 || bytes < minimum) return false;
    size_t allowed = g_allowed.load();
    while (allowed > 0)
        if (g_allowed.compare_exchange_weak(allowed, allowed - 1)) return false;
    ++g_refused;
    return true;
}

// Follows the rules of operator new. A zero-byte request gets one byte, so the pointer is
// non-null. A malloc failure calls the installed new handler and retries, and throws
// std::bad_alloc when no handler is installed.
void* Allocate(size_t bytes) {
    if (Refuse(bytes)) throw std::bad_alloc();
    for (;;) {
        if (void* p = std::malloc(bytes ? bytes : 1)) return p;
        const std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void* AllocateOrNull(size_t bytes) noexcept {
    try {
        return Allocate(bytes);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

FailingAllocations::FailingAllocations(size_t minimumBytes, size_t allowed) {
    g_refused = 0;
    g_allowed = allowed;
    // The minimum is stored last, so refusal starts only after the counter and the grants have
    // been reset.
    g_minimumBytes = minimumBytes ? minimumBytes : 1;
}

FailingAllocations::~FailingAllocations() { g_minimumBytes = 0; }

size_t FailingAllocations::refused() const { return g_refused.load(); }

}  // namespace velquor::test

void* operator new(size_t bytes) { return velquor::test::Allocate(bytes); }
void* operator new[](size_t bytes) { return velquor::test::Allocate(bytes); }
void* operator new(size_t bytes, const std::nothrow_t&) noexcept { return velquor::test::AllocateOrNull(bytes); }
void* operator new[](size_t bytes, const std::nothrow_t&) noexcept { return velquor::test::AllocateOrNull(bytes); }
// Every delete form goes to free, matching the malloc in Allocate.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
