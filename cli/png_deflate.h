#pragma once
// The compressed image data of a PNG (the zlib stream that its IDAT chunks carry), made on several threads.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace velquor::cli {

// Hands out the stream in pieces, in order; false stops the compression (a write failed).
using DeflateSink = std::function<bool(const uint8_t* data, size_t size)>;

// Rows of width x bytesPerPixel bytes (2 a sample at 16 bits: the "up" filter works on bytes at any depth).
// Filters every row with PNG's "up" filter and deflates the rows at zlib's fastest level into one zlib stream. The
// rows go in blocks of a fixed number of rows that are compressed independently, each ending on a byte boundary, so
// that `threads` threads (0: every processor) can work at once and the stream is the same for any thread count.
// False with a message in error when memory or zlib fails or the sink refuses a piece.
bool DeflatePngRows(const uint8_t* pixels, int width, int height, int bytesPerPixel, ptrdiff_t rowStride, int threads,
                    const DeflateSink& sink, std::string& error);

}  // namespace velquor::cli
