// The file system on Windows: the program's UTF-8 names are converted to UTF-16 here and handed to the
// wide-character functions, so that no name passes through the ANSI code page (which cannot hold most of them).
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <cwchar>

#include "platform/file_system.h"
#include "platform/utf8_win32.h"

namespace velquor {

namespace {
// False for a null or empty path and for one that is not valid UTF-8.
bool WidePath(const char* path, std::wstring& out) {
    return path && *path && Utf8ToWide(path, std::strlen(path), out);
}
}  // namespace

std::FILE* OpenFileByName(const char* path, const char* mode) {
    std::wstring widePath, wideMode;
    if (!mode || !WidePath(path, widePath) || !Utf8ToWide(mode, std::strlen(mode), wideMode)) return nullptr;
    return _wfopen(widePath.c_str(), wideMode.c_str());
}

std::vector<std::string> ListFilesEndingWith(const char* folder, const char* extension) {
    std::vector<std::string> names;
    std::wstring pattern;
    if (!extension || !WidePath(folder, pattern)) return names;
    if (pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
    pattern += L'*';
    // Every name is listed and filtered here: a pattern such as "*.8tx" would also match on the short 8.3 names.
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) continue;
        std::string name;
        if (!WideToUtf8(found.cFileName, std::wcslen(found.cFileName), name)) continue;
        if (EndsWithNoCase(name, extension)) names.push_back(std::move(name));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

bool FileSizeByName(const char* path, uint64_t& size) {
    std::wstring wide;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!WidePath(path, wide) || !GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)) return false;
    if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) return false;
    size = uint64_t(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
    return true;
}

bool IsFolder(const char* path) {
    std::wstring wide;
    if (!WidePath(path, wide)) return false;
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateFolder(const char* path) {
    std::wstring wide;
    return WidePath(path, wide) && CreateDirectoryW(wide.c_str(), nullptr);
}

bool RemoveFileByName(const char* path) {
    std::wstring wide;
    return WidePath(path, wide) && DeleteFileW(wide.c_str());
}

bool FlushFileToDisk(std::FILE* file) {
    if (!file || std::fflush(file) != 0) return false;
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    return handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle);
}

bool ReplaceFileByName(const char* from, const char* to) {
    std::wstring wideFrom, wideTo;
    // Write-through: the call returns only once the move is on the disk.
    return WidePath(from, wideFrom) && WidePath(to, wideTo) &&
           MoveFileExW(wideFrom.c_str(), wideTo.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool RenameFileNoReplace(const char* from, const char* to) {
    std::wstring wideFrom, wideTo;
    // Without MOVEFILE_REPLACE_EXISTING the system refuses an existing target in the same step as the rename.
    return WidePath(from, wideFrom) && WidePath(to, wideTo) &&
           MoveFileExW(wideFrom.c_str(), wideTo.c_str(), MOVEFILE_WRITE_THROUGH);
}

std::FILE* CreateNewFile(const char* path, bool* nameTaken) {
    if (nameTaken) *nameTaken = false;
    std::wstring wide;
    if (!WidePath(path, wide)) return nullptr;
    const int fd = _wopen(wide.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        // Some names in use (a folder, a file being deleted) are refused as "access denied" rather than "exists".
        if (nameTaken) *nameTaken = errno == EEXIST || GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES;
        return nullptr;
    }
    // A reserved device name (NUL, COM1, ...) opens the device instead of creating a file: that is no new file.
    if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(fd))) != FILE_TYPE_DISK) {
        _close(fd);
        if (nameTaken) *nameTaken = true;
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, "wb");
    if (!file) {
        _close(fd);
        DeleteFileW(wide.c_str());
    }
    return file;
}

namespace {
LockAttempt TryLockFile(intptr_t handle) {
    OVERLAPPED at = {};
    if (LockFileEx(reinterpret_cast<HANDLE>(handle), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
        return LockAttempt::Taken;
    return GetLastError() == ERROR_LOCK_VIOLATION ? LockAttempt::Busy : LockAttempt::Failed;
}
}  // namespace

FileLock::FileLock(const std::string& path, unsigned waitMs) {
    std::wstring wide;
    if (!WidePath(path.c_str(), wide)) return;
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    const LockAttempt attempt =
        GetFileType(file) == FILE_TYPE_DISK ? RetryLock(TryLockFile, reinterpret_cast<intptr_t>(file), waitMs)
                                            : LockAttempt::Failed;
    if (attempt != LockAttempt::Taken) {
        timedOut_ = attempt == LockAttempt::Busy;
        CloseHandle(file);
        return;
    }
    handle_ = reinterpret_cast<intptr_t>(file);
}

FileLock::~FileLock() {
    if (held()) CloseHandle(reinterpret_cast<HANDLE>(handle_));  // closing the handle releases the lock
}

}  // namespace velquor
