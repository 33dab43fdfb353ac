#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace velquor {

// A fixed set of worker threads that split a range of work items with the calling thread. Each call returns when
// every item is done; items must not depend on one another.
class WorkerPool {
public:
    explicit WorkerPool(int threads);  // total threads, the caller included
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int threads() const { return int(workers_.size()) + 1; }
    // Calls fn(begin, end, thread) on consecutive chunks of [0, count), about one chunk per thread; thread is 0 for
    // the caller and 1 .. threads() - 1 for the workers.
    void run(int count, const std::function<void(int, int, int)>& fn);

private:
    void workerLoop(int index);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int, int, int)>* job_ = nullptr;
    int count_ = 0;
    unsigned generation_ = 0;
    int pending_ = 0;
    bool stop_ = false;
};

}  // namespace velquor
