// What both file system implementations share (built into each of them).
#include "platform/file_system.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace velquor {

namespace {
// ASCII only: the bytes of a UTF-8 sequence are never letters, whatever locale the host has set.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
}  // namespace

bool EndsWithNoCase(const std::string& name, const char* suffix) {
    if (!suffix) return false;
    const size_t n = std::strlen(suffix);
    if (name.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (LowerAscii(name[name.size() - n + i]) != LowerAscii(suffix[i])) return false;
    return true;
}

LockAttempt RetryLock(LockAttempt (*tryOnce)(intptr_t), intptr_t handle, unsigned waitMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        const LockAttempt attempt = tryOnce(handle);
        if (attempt != LockAttempt::Busy || std::chrono::steady_clock::now() >= deadline) return attempt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace velquor
