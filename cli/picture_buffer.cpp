#include "cli/picture_buffer.h"

#include <cstdlib>

#include <sys/mman.h>

namespace velquor::cli {

namespace {
constexpr size_t kHugePage = size_t(2) << 20;
}

void PictureBuffer::Free::operator()(uint8_t* p) const { std::free(p); }

bool PictureBuffer::allocate(size_t size) {
    clear();
    if (size == 0) return true;
    // aligned_alloc wants a multiple of the alignment; small pictures are not worth a huge page.
    const bool huge = size >= kHugePage;
    const size_t rounded = huge ? (size + kHugePage - 1) / kHugePage * kHugePage : size;
    if (rounded < size) return false;  // overflow
    void* p = huge ? std::aligned_alloc(kHugePage, rounded) : std::malloc(size);
    if (!p) return false;
#ifdef MADV_HUGEPAGE
    if (huge) madvise(p, rounded, MADV_HUGEPAGE);  // advice only: without it the buffer works the same
#endif
    bytes_.reset(static_cast<uint8_t*>(p));
    size_ = size;
    return true;
}

void PictureBuffer::clear() {
    bytes_.reset();
    size_ = 0;
}

}  // namespace velquor::cli
