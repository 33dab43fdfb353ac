#pragma once
// Lets a test run code while the memory is "exhausted": the native test program replaces the global operator new,
// and while a FailingAllocations object exists, requests of at least minimumBytes fail (std::bad_alloc, or null for
// the nothrow forms) once the first `allowed` of them were granted. Requests from every thread count.
#include <cstddef>

namespace velquor::test {

class FailingAllocations {
public:
    explicit FailingAllocations(size_t minimumBytes, size_t allowed = 0);
    ~FailingAllocations();
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;

    // Requests refused since this object was made.
    size_t refused() const;
};

}  // namespace velquor::test
