#pragma once
// The file system as the program uses it. File names are UTF-8 everywhere inside the program; the Windows
// implementation converts them at this boundary and calls the wide-character functions, so that names outside ASCII
// (a user folder, a texture file named by its author) reach the right file. A name that is not valid UTF-8 names no
// file: opening it fails like opening a missing file.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace velquor {

// fopen for a UTF-8 path and a C mode string ("rb", "wb", "r", "w", ...); nullptr on failure, for a null or empty
// path and for a path that is not valid UTF-8.
std::FILE* OpenFileByName(const char* path, const char* mode);

// Names (not paths) of the regular files directly inside folder whose names end in extension, letters compared
// without regard to ASCII case, in the order the file system lists them. Empty when the folder cannot be listed;
// a name that cannot be represented in UTF-8 is left out.
std::vector<std::string> ListFilesEndingWith(const char* folder, const char* extension);

// The size in bytes of the regular file path names; false when there is none (missing, a folder, a device).
bool FileSizeByName(const char* path, uint64_t& size);
// Whether path names an existing folder.
bool IsFolder(const char* path);
// Creates one folder (its parent must exist); true when it was created.
bool CreateFolder(const char* path);
// Deletes a file; true when it was deleted.
bool RemoveFileByName(const char* path);
// Writes what the C library still buffers for file and asks the system to put the file's bytes on the disk
// (fsync, FlushFileBuffers), so that a move of the file made afterwards never gives its name to an empty or partial
// file after a power cut. False when either step fails.
bool FlushFileToDisk(std::FILE* file);
// Renames from to to, replacing a file that already has that name; true on success. The rename itself is made
// durable as far as the system allows: written through on Windows, the folder synced on POSIX systems (a folder
// that cannot be synced does not make the rename a failure: it has happened).
bool ReplaceFileByName(const char* from, const char* to);
// Renames from to to only when nothing has that name: the check and the rename are one step, so a file that appears
// under that name in the meantime (another process writing it) is never replaced. True on success; false when to is
// taken, and on any other failure. Made durable like ReplaceFileByName.
bool RenameFileNoReplace(const char* from, const char* to);
// Creates a new, empty regular file and opens it for writing in binary mode ("wb"); only when nothing has that name
// yet, not even a link or a device, so that no existing file is ever truncated. nullptr on failure; nameTaken (when
// given) then tells whether the name was in use.
std::FILE* CreateNewFile(const char* path, bool* nameTaken = nullptr);

// An exclusive lock on a lock file, held from construction to destruction. A second lock on the same file, in this
// process or another, waits until the first one is released, but at most waitMs milliseconds: a program that holds
// the lock and hangs must not hang every other one. The lock file is created when missing and never written; it
// stays in place afterwards. held() is false when the file could not be opened or the lock was not had in time;
// timedOut() tells the second case from the first.
class FileLock {
public:
    static constexpr unsigned kDefaultWaitMs = 5000;
    explicit FileLock(const std::string& path, unsigned waitMs = kDefaultWaitMs);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool held() const { return handle_ != kNoHandle; }
    bool timedOut() const { return timedOut_; }

private:
    static constexpr intptr_t kNoHandle = -1;
    intptr_t handle_ = kNoHandle;
    bool timedOut_ = false;
};

// Calls tryOnce until it answers Taken or Failed, or until waitMs have passed with Busy answers (then Busy), pausing a
// few milliseconds between tries. Shared by both lock implementations.
enum class LockAttempt { Taken, Busy, Failed };
LockAttempt RetryLock(LockAttempt (*tryOnce)(intptr_t), intptr_t handle, unsigned waitMs);

// Whether name ends in suffix, ASCII letters compared without regard to case (other bytes exactly).
bool EndsWithNoCase(const std::string& name, const char* suffix);

}  // namespace velquor
