// The worker pool: every item once, on any number of threads, and what a chunk throws reaches the caller of run()
// only after every other chunk is done, with the pool usable again afterwards.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/worker_pool.h"

namespace velquor::test {
namespace {

constexpr int kItems = 90;

// How often each item was handled.
struct Tally {
    std::unique_ptr<std::atomic<int>[]> count{new std::atomic<int>[kItems]};
    Tally() {
        for (int i = 0; i < kItems; ++i) count[i] = 0;
    }
    void handle(int begin, int end, int t) {
        for (int i = begin; i < end; ++i) {
            ++count[i];
            for (int k = 0; k < 20; ++k) std::this_thread::yield();  // chunks that take a while
        }
    }
};

void ExpectEveryItemOnce(WorkerPool& pool) {
    Tally tally;
    pool.run(kItems, [&](int b, int e, int t) { tally.handle(b, e, t); });
    for (int i = 0; i < kItems; ++i) ASSERT_EQ(tally.count[i], 1) << "item " << i;
}

TEST(WorkerPool, EveryItemOnceOnAnyNumberOfThreads) {
    for (int threads : {1, 2, 3, 7}) {
        WorkerPool pool(threads);
        EXPECT_EQ(pool.threads(), threads);
        ExpectEveryItemOnce(pool);
        ExpectEveryItemOnce(pool);
    }
}

struct ThrowCase {
    const char* name;
    int thrower;   // the thread whose chunk throws (0: the caller), or -1 for every thread
    bool memory;   // std::bad_alloc, else std::runtime_error
};

TEST(WorkerPool, AChunkThatThrowsReachesTheCallerAfterTheOthers) {
    const ThrowCase cases[] = {
        {"caller, out of memory", 0, true}, {"worker, out of memory", 2, true}, {"caller, other", 0, false},
        {"worker, other", 1, false},        {"every thread", -1, true},
    };
    WorkerPool pool(3);
    for (const ThrowCase& c : cases) {
        Tally tally;
        auto fn = [&](int b, int e, int t) {
            if (c.thrower < 0 || t == c.thrower) {
                if (c.memory) throw std::bad_alloc();
                throw std::runtime_error("chunk failed");
            }
            tally.handle(b, e, t);
        };
        if (c.memory)
            EXPECT_THROW(pool.run(kItems, fn), std::bad_alloc) << c.name;
        else
            EXPECT_THROW(pool.run(kItems, fn), std::runtime_error) << c.name;
        // The chunks of the other threads ran to their end before run() gave up.
        for (int i = 0; i < kItems; ++i) {
            const int t = i * 3 / kItems;  // thread of item i: chunks of 30
            const bool thrown = c.thrower < 0 || t == c.thrower;
            ASSERT_EQ(tally.count[i], thrown ? 0 : 1) << c.name << ", item " << i;
        }
        ExpectEveryItemOnce(pool);
    }
}

}  // namespace
}  // namespace velquor::test
