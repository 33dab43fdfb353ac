#include "engine/worker_pool.h"
#include <cstdint>

namespace velquor {

WorkerPool::WorkerPool(int threads) {
    try {
        workers_.reserve(size_t(threads > 1 ? threads - 1 : 0));
        for (int i = 1; i < threads; ++i) workers_.emplace_back([this, i] { workerLoop(i); });
    } catch (...) {
        // No memory or no thread for another worker (std::bad_alloc, std::system_error): work with those started.
        // Their chunks are computed from threads(), which counts only them.
    }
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
        error_ = nullptr;
        ++generation_;
    }
    wake_.notify_all();
    // The caller's share. Whatever it throws waits until the workers are done with fn, which lives in our caller.
    std::exception_ptr error;
    try {
        fn(0, count / n, 0);
    } catch (...) {
        error = std::current_exception();
    }
    {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return pending_ == 0; });
        job_ = nullptr;
        if (!error) error = error_;
        error_ = nullptr;
    }
    if (error) std::rethrow_exception(error);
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
        // Nothing may leave the thread (that would end the process): the chunk's exception goes to the caller.
        std::exception_ptr error;
        try {
            if (begin < end) (*job)(begin, end, index);
        } catch (...) {
            error = std::current_exception();
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (error && !error_) error_ = error;
            --pending_;
        }
        done_.notify_one();
    }
}

}  // namespace velquor
