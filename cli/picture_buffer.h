#pragma once
// The bytes of a whole picture: tens of megabytes for a photograph, which the tool reads, renders and writes once.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace velquor::cli {

// Not cleared on allocation (whoever fills it writes every byte), aligned to 2 MB and backed by transparent huge
// pages where the system offers them: faulting tens of megabytes in 4 KB pages costs about a fifth of decoding them.
class PictureBuffer {
public:
    // A buffer of size bytes in place of the current one; false (and empty) when there is not enough memory.
    bool allocate(size_t size);
    void clear();

    uint8_t* data() { return bytes_.get(); }
    const uint8_t* data() const { return bytes_.get(); }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    struct Free {
        void operator()(uint8_t* p) const;
    };
    std::unique_ptr<uint8_t[], Free> bytes_;
    size_t size_ = 0;
};

}  // namespace velquor::cli
