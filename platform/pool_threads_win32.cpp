#include <windows.h>

#include <new>

#include "platform/pool_threads.h"

namespace velquor {

namespace {

class Win32PoolSync : public PoolSync {
public:
    void lock() override { AcquireSRWLockExclusive(&lock_); }
    void unlock() override { ReleaseSRWLockExclusive(&lock_); }
    void waitWake() override { SleepConditionVariableSRW(&wake_, &lock_, INFINITE, 0); }
    void waitDone() override { SleepConditionVariableSRW(&done_, &lock_, INFINITE, 0); }
    void notifyWakeAll() override { WakeAllConditionVariable(&wake_); }
    void notifyDone() override { WakeConditionVariable(&done_); }

private:
    SRWLOCK lock_ = SRWLOCK_INIT;
    CONDITION_VARIABLE wake_ = CONDITION_VARIABLE_INIT, done_ = CONDITION_VARIABLE_INIT;
};

class Win32PoolThread : public PoolThread {
public:
    ~Win32PoolThread() override { join(); }
    void adopt(HANDLE handle) { handle_ = handle; }
    void join() override {
        if (!handle_) return;
        WaitForSingleObject(handle_, INFINITE);
        CloseHandle(handle_);
        handle_ = nullptr;
    }

private:
    HANDLE handle_ = nullptr;
};

DWORD WINAPI RunBody(LPVOID parameter) {
    std::function<void()>* body = static_cast<std::function<void()>*>(parameter);
    // The pool's loop catches everything around its jobs; a body that throws all the same must not unwind out of
    // the thread's entry (that ends the process).
    try {
        (*body)();
    } catch (...) {
    }
    delete body;
    return 0;
}

}  // namespace

std::unique_ptr<PoolSync> PoolSync::Create() { return std::unique_ptr<PoolSync>(new Win32PoolSync()); }

std::unique_ptr<PoolThread> PoolThread::Start(std::function<void()> body) {
    std::function<void()>* owned = new (std::nothrow) std::function<void()>(std::move(body));
    if (!owned) return nullptr;
    Win32PoolThread* wrapper = new (std::nothrow) Win32PoolThread();
    if (!wrapper) {
        delete owned;
        return nullptr;
    }
    HANDLE handle = CreateThread(nullptr, 0, &RunBody, owned, 0, nullptr);
    if (!handle) {
        delete owned;
        delete wrapper;
        return nullptr;
    }
    wrapper->adopt(handle);
    return std::unique_ptr<PoolThread>(wrapper);
}

}  // namespace velquor
