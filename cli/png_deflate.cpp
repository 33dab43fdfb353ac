#include "cli/png_deflate.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <new>
#include <thread>
#include <vector>

#include <zlib.h>

namespace velquor::cli {

namespace {

// About half a megabyte of filtered rows per block: big enough that restarting the compressor costs nothing
// measurable in size, small enough that a batch of blocks per thread stays in a few megabytes.
constexpr size_t kBlockBytes = size_t(1) << 19;
constexpr int kBlocksPerThread = 4;  // per batch: the threads compress a batch, then this thread writes it
constexpr int kMaxBatch = 64;        // at most 32 MB of blocks in memory, however many threads are asked for

struct Rows {
    const uint8_t* pixels;
    size_t rowBytes;
    ptrdiff_t rowStride;
    int height;
};

// One block's piece of the stream and the Adler-32 sum of its uncompressed bytes.
struct Block {
    std::vector<uint8_t> data;
    uLong adler = 0;
    uLong length = 0;
};

// A raw deflate compressor of one thread, reset for every block.
class BlockCompressor {
public:
    BlockCompressor() {
        ok_ = deflateInit2(&z_, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~BlockCompressor() {
        if (ok_) deflateEnd(&z_);
    }
    BlockCompressor(const BlockCompressor&) = delete;
    BlockCompressor& operator=(const BlockCompressor&) = delete;

    // Rows [y0, y1) into block; the last block of the picture finishes the deflate stream, the others end with an
    // empty stored block that aligns the next block's bits to a byte. False when zlib fails.
    bool compress(const Rows& rows, int y0, int y1, bool last, Block& block) {
        if (!ok_ || deflateReset(&z_) != Z_OK) return false;
        filtered_.resize(rows.rowBytes + 1);
        const uLong raw = uLong(y1 - y0) * uLong(rows.rowBytes + 1);
        block.data.resize(size_t(deflateBound(&z_, raw)) + 16);
        block.adler = adler32(0, nullptr, 0);
        block.length = raw;
        z_.next_out = block.data.data();
        z_.avail_out = uInt(block.data.size());
        for (int y = y0; y < y1; ++y) {
            const uint8_t* row = rows.pixels + ptrdiff_t(y) * rows.rowStride;
            filtered_[0] = 2;  // "up": each byte minus the byte above it
            if (y == 0) {
                std::copy(row, row + rows.rowBytes, filtered_.begin() + 1);
            } else {
                const uint8_t* above = row - rows.rowStride;
                for (size_t i = 0; i < rows.rowBytes; ++i) filtered_[i + 1] = uint8_t(row[i] - above[i]);
            }
            block.adler = adler32(block.adler, filtered_.data(), uInt(filtered_.size()));
            if (!feed(filtered_.data(), filtered_.size(), y + 1 == y1 ? (last ? Z_FINISH : Z_SYNC_FLUSH) : Z_NO_FLUSH,
                      block))
                return false;
        }
        block.data.resize(block.data.size() - z_.avail_out);
        return true;
    }

private:
    bool feed(const uint8_t* data, size_t size, int flush, Block& block) {
        z_.next_in = const_cast<Bytef*>(data);
        z_.avail_in = uInt(size);
        for (;;) {
            const int status = deflate(&z_, flush);
            if (status == Z_STREAM_ERROR) return false;  // Z_BUF_ERROR only says that no progress was possible
            const bool done = flush == Z_FINISH ? status == Z_STREAM_END : z_.avail_in == 0 && z_.avail_out != 0;
            if (done) return true;
            if (z_.avail_out == 0) {  // the bound was too small after all: grow the block
                const size_t used = block.data.size();
                block.data.resize(used * 2);
                z_.next_out = block.data.data() + used;
                z_.avail_out = uInt(block.data.size() - used);
            }
        }
    }

    z_stream z_{};
    bool ok_ = false;
    std::vector<uint8_t> filtered_;
};

// Compresses blocks [first, end) of the picture into batch[0 ...] on up to `threads` threads, this one included.
bool CompressBatch(const Rows& rows, int rowsPerBlock, int blockCount, int first, int end, int threads,
                   std::vector<Block>& batch) {
    std::atomic<int> next{first};
    std::atomic<bool> failed{false};
    auto work = [&] {
        try {
            BlockCompressor compressor;
            for (int b = next++; b < end && !failed; b = next++) {
                const int y0 = b * rowsPerBlock, y1 = std::min(rows.height, y0 + rowsPerBlock);
                if (!compressor.compress(rows, y0, y1, b + 1 == blockCount, batch[size_t(b - first)]))
                    failed = true;
            }
        } catch (...) {  // out of memory: nothing leaves the thread
            failed = true;
        }
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < std::min(threads, end - first); ++t) {
        try {
            helpers.emplace_back(work);
        } catch (...) {  // no more threads: the ones there are share the work
            break;
        }
    }
    work();
    for (std::thread& t : helpers) t.join();
    return !failed;
}

}  // namespace

bool DeflatePngRows(const uint8_t* pixels, int width, int height, int bytesPerPixel, ptrdiff_t rowStride, int threads,
                    const DeflateSink& sink, std::string& error) {
    const Rows rows{pixels, size_t(width) * size_t(bytesPerPixel), rowStride, height};
    const int rowsPerBlock = int(std::max<size_t>(1, std::min<size_t>(size_t(height), kBlockBytes / (rows.rowBytes + 1))));
    const int blockCount = (height + rowsPerBlock - 1) / rowsPerBlock;
    if (threads <= 0) threads = int(std::max(1u, std::thread::hardware_concurrency()));

    if (width <= 0 || height <= 0 || bytesPerPixel <= 0) {
        error = "empty picture";
        return false;
    }
    std::vector<Block> batch;
    try {
        batch.resize(size_t(std::min({blockCount, threads * kBlocksPerThread, kMaxBatch})));
    } catch (const std::bad_alloc&) {
        error = "not enough memory to compress the picture";
        return false;
    }
    uLong adler = adler32(0, nullptr, 0);
    for (int first = 0; first < blockCount; first += int(batch.size())) {
        const int end = std::min(blockCount, first + int(batch.size()));
        if (!CompressBatch(rows, rowsPerBlock, blockCount, first, end, threads, batch)) {
            error = "cannot compress the picture";
            return false;
        }
        for (int b = first; b < end; ++b) {
            Block& block = batch[size_t(b - first)];
            adler = adler32_combine(adler, block.adler, z_off_t(block.length));
            try {
                // The zlib header before the first block: a 32 KB window, the fastest level (0x7801 is a multiple
                // of 31, as the header must be); the Adler-32 sum of all rows after the last.
                if (b == 0) block.data.insert(block.data.begin(), {0x78, 0x01});
                if (b + 1 == blockCount)
                    block.data.insert(block.data.end(),
                                      {uint8_t(adler >> 24), uint8_t(adler >> 16), uint8_t(adler >> 8), uint8_t(adler)});
            } catch (const std::bad_alloc&) {
                error = "not enough memory to compress the picture";
                return false;
            }
            if (!sink(block.data.data(), block.data.size())) {
                error = "write failed";
                return false;
            }
        }
    }
    return true;
}

}  // namespace velquor::cli
