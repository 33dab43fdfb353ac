#pragma once
// What a `parameters` value from a host without handle procedures must show before the module reads, rewrites or
// keeps it: the handle's shape (a movable block of the global allocator), the block's size and its first bytes. A
// host may leave anything there (memory of its own heap, a pointer into its data, a handle it freed, a block of
// its own): all of that is treated as no handle and left to the host, never read past its end, rewritten or freed.
#include <cstddef>
#include <cstdint>

namespace velquor {

// A movable block's handle points at the address field of an entry in the allocator's handle table, one pointer past
// a two-pointer boundary; a block's own address (a fixed block, any heap memory) is on such a boundary. Only a value
// of the movable shape is handed to the global allocator at all.
bool HasMovableHandleShape(uintptr_t value);

// Sizes a block of ours has: the block the module writes, rounded up at most to a page by an allocator.
bool IsOurBlockSize(size_t size);

// A block of this size whose first bytes (head, headSize of them) are ours: our size and our tag. Such a block is
// read, and rewritten in place when it is large enough; anything else is not touched.
bool IsOurParametersBlock(size_t blockSize, const uint8_t* head, size_t headSize);

}  // namespace velquor
