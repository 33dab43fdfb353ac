// The file system on POSIX systems, where file names are bytes and the program's UTF-8 names pass through unchanged.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/file_system.h"

namespace velquor {

std::FILE* OpenFileByName(const char* path, const char* mode) {
    if (!path || !*path || !mode) return nullptr;
    return std::fopen(path, mode);
}

std::vector<std::string> ListFilesEndingWith(const char* folder, const char* extension) {
    std::vector<std::string> names;
    if (!folder || !*folder || !extension) return names;
    std::error_code ec;
    std::filesystem::directory_iterator it(std::filesystem::path(folder), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        if (EndsWithNoCase(name, extension)) names.push_back(std::move(name));
    }
    return names;
}

bool FileSizeByName(const char* path, uint64_t& size) {
    struct stat st;
    if (!path || !*path || stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    size = uint64_t(st.st_size);
    return true;
}

bool IsFolder(const char* path) {
    struct stat st;
    return path && *path && stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateFolder(const char* path) { return path && *path && mkdir(path, 0755) == 0; }

bool RemoveFileByName(const char* path) { return path && *path && std::remove(path) == 0; }

bool FlushFileToDisk(std::FILE* file) {
    if (!file || std::fflush(file) != 0) return false;
    int synced;
    while ((synced = fsync(fileno(file))) != 0 && errno == EINTR) {
    }
    return synced == 0;
}

namespace {
// A rename is an entry of the folder: it reaches the disk when the folder is synced.
void SyncFolderOf(const char* path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    while (fsync(fd) != 0 && errno == EINTR) {
    }
    close(fd);
}
}  // namespace

bool ReplaceFileByName(const char* from, const char* to) {
    if (!from || !*from || !to || !*to || std::rename(from, to) != 0) return false;
    SyncFolderOf(to);
    return true;
}

bool RenameFileNoReplace(const char* from, const char* to) {
    if (!from || !*from || !to || !*to) return false;
#if defined(__linux__) && defined(RENAME_NOREPLACE)
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) {
        SyncFolderOf(to);
        return true;
    }
    // Only a file system (or kernel) that does not know the flag goes on to the second way.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
#endif
    // A hard link is never made over an existing name; the old name is dropped once the new one holds the file.
    if (link(from, to) != 0) return false;
    unlink(from);
    SyncFolderOf(to);
    return true;
}

std::FILE* CreateNewFile(const char* path, bool* nameTaken) {
    if (nameTaken) *nameTaken = false;
    if (!path || !*path) return nullptr;
    // O_EXCL fails on any existing name, a symbolic link included (whether or not it leads anywhere).
    const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (nameTaken) *nameTaken = errno == EEXIST;
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        close(fd);
        unlink(path);
    }
    return file;
}

namespace {
LockAttempt TryFlock(intptr_t fd) {
    int locked;
    while ((locked = flock(int(fd), LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked == 0) return LockAttempt::Taken;
    return errno == EWOULDBLOCK ? LockAttempt::Busy : LockAttempt::Failed;
}
}  // namespace

FileLock::FileLock(const std::string& path, unsigned waitMs) {
    if (path.empty()) return;
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return;
    const LockAttempt attempt = RetryLock(TryFlock, fd, waitMs);
    if (attempt != LockAttempt::Taken) {
        timedOut_ = attempt == LockAttempt::Busy;
        close(fd);
        return;
    }
    handle_ = fd;
}

FileLock::~FileLock() {
    if (held()) close(int(handle_));  // closing the last descriptor releases the lock
}

}  // namespace velquor
