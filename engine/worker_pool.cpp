#include "engine/worker_pool.h"
#include <cstdint>

namespace velquor {

WorkerPool::WorkerPool(int threads) {
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this, i] { workerLoop(i); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void WorkerPool::run(int count, const std::function<void(int, int, int)>& fn) {
    const int n = threads();
    if (n == 1 || count < 2) {
        if (count > 0) fn(0, count, 0);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job_ = &fn;
        count_ = count;
        pending_ = int(workers_.size());
        ++generation_;
    }
    wake_.notify_all();
    fn(0, count / n, 0);  // the caller's share
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return pending_ == 0; });
    job_ = nullptr;
}

void WorkerPool::workerLoop(int index) {
    unsigned seen = 0;
    for (;;) {
        const std::function<void(int, int, int)>* job;
        int count;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
            job = job_;
            count = count_;
        }
        const int n = threads();
        const int begin = int(int64_t(count) * index / n), end = int(int64_t(count) * (index + 1) / n);
        if (begin < end) (*job)(begin, end, index);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --pending_;
        }
        done_.notify_one();
    }
}

}  // namespace velquor
