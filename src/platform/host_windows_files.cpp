// Windows host: files, through the wide-character Win32 calls. The program's handles are slots of
// a small table of Win32 handles, since host.h promises small non-negative integers.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "platform/host.h"
#include "platform/windows_host.h"
#include "platform/windows_path.h"

namespace {

// A metafile, a document and the executable's strings section: never more than two at once.
constexpr int kHandleSlots = 8;
HANDLE g_handles[kHandleSlots];  // null: free

constexpr DWORD kLargestTransfer = 1u << 30;  // one ReadFile or WriteFile call

int adopt(HANDLE h) {
    if (h == INVALID_HANDLE_VALUE) return -1;
    for (int slot = 0; slot < kHandleSlots; ++slot) {
        if (g_handles[slot] == nullptr) {
            g_handles[slot] = h;
            return slot;
        }
    }
    CloseHandle(h);
    return -1;
}

HANDLE handle_of(int slot) {
    if (slot < 0 || slot >= kHandleSlots || g_handles[slot] == nullptr) return INVALID_HANDLE_VALUE;
    return g_handles[slot];
}

// Frees the slot; gives the handle it held.
HANDLE release(int slot) {
    HANDLE h = handle_of(slot);
    if (h != INVALID_HANDLE_VALUE) g_handles[slot] = nullptr;
    return h;
}

bool is_separator(char c) { return c == '/' || c == '\\' || c == ':'; }

DWORD g_error = 0;       // GetLastError of the last failing call
uint32_t g_flushes = 0;  // host_flush_to_disk calls

// Gives false, so that a failing call can record and fail in one statement.
bool failed() {
    g_error = GetLastError();
    return false;
}

int failed_handle() {
    g_error = GetLastError();
    return -1;
}

}  // namespace

void windows_record_error(unsigned long code) { g_error = code; }

// The system's words, without the line end and the full stop it puts behind them.
const char* host_error_text() {
    static char text[1024];
    if (g_error == 0) return "";
    wchar_t wide[512];
    DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, g_error, 0, wide,
                             sizeof wide / sizeof wide[0], nullptr);
    while (n > 0 && (wide[n - 1] == L'\r' || wide[n - 1] == L'\n' || wide[n - 1] == L' ' || wide[n - 1] == L'.')) --n;
    wide[n] = L'\0';
    if (n == 0 || !wide_to_utf8(wide, text, sizeof text)) std::snprintf(text, sizeof text, "error %lu", g_error);
    return text;
}

bool host_error_is_missing() {
    return g_error == ERROR_FILE_NOT_FOUND || g_error == ERROR_PATH_NOT_FOUND || g_error == ERROR_INVALID_NAME ||
           g_error == ERROR_BAD_NETPATH || g_error == ERROR_INVALID_DRIVE;
}

// Others may read the file meanwhile, and rename or delete it, as on POSIX.
int host_open_read(const char* path) {
    WidePath p;
    if (!to_host_path(path, p)) {
        windows_record_error(ERROR_FILENAME_EXCED_RANGE);
        return -1;
    }
    HANDLE h = CreateFileW(p.text, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE) return failed_handle();
    return adopt(h);
}

long host_read(int handle, void* buffer, size_t count) {
    HANDLE h = handle_of(handle);
    if (h == INVALID_HANDLE_VALUE) return -1;
    DWORD wanted = count > kLargestTransfer ? kLargestTransfer : static_cast<DWORD>(count);
    DWORD got = 0;
    if (!ReadFile(h, buffer, wanted, &got, nullptr)) return -1;
    return static_cast<long>(got);
}

long long host_file_size(int handle) {
    HANDLE h = handle_of(handle);
    LARGE_INTEGER size;
    if (h == INVALID_HANDLE_VALUE || !GetFileSizeEx(h, &size)) return -1;
    return static_cast<long long>(size.QuadPart);
}

bool host_seek(int handle, long long offset) {
    HANDLE h = handle_of(handle);
    if (h == INVALID_HANDLE_VALUE || offset < 0) return false;
    LARGE_INTEGER to, now;
    to.QuadPart = offset;
    return SetFilePointerEx(h, to, &now, FILE_BEGIN) && now.QuadPart == offset;
}

void host_close(int handle) {
    HANDLE h = release(handle);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
}

// The temporary document lies in the output's own directory, so that the final move stays on one
// volume. CREATE_NEW makes the name ours. FILE_SHARE_DELETE lets the console-event handler remove
// it while this thread still holds it open.
int host_create_temp_beside(const char* final_path, char* temp_path, size_t capacity) {
    size_t directory_length = 0;
    for (size_t i = 0; final_path[i] != '\0'; ++i)
        if (is_separator(final_path[i])) directory_length = i + 1;
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[64];
        std::snprintf(name, sizeof name, ".drawport-%lu-%u.tmp", static_cast<unsigned long>(GetCurrentProcessId()),
                      counter++);
        size_t name_length = std::strlen(name);
        if (directory_length + name_length + 1 > capacity || directory_length + name_length + 1 > kMaxPath) {
            windows_record_error(ERROR_FILENAME_EXCED_RANGE);
            return -1;
        }
        std::memcpy(temp_path, final_path, directory_length);
        std::memcpy(temp_path + directory_length, name, name_length + 1);
        static WidePath p;  // kept for the handler until the name is gone
        if (!to_host_path(temp_path, p)) {
            windows_record_error(ERROR_FILENAME_EXCED_RANGE);
            return -1;
        }
        HANDLE h = CreateFileW(p.text, GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                               nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            interrupt_cleanup_temporary(p.text);
            int handle = adopt(h);
            if (handle < 0) {
                DeleteFileW(p.text);
                interrupt_cleanup_temporary_done(p.text);
            }
            return handle;
        }
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) return failed_handle();
    }
    windows_record_error(ERROR_FILE_EXISTS);
    return -1;
}

bool host_write_all(int handle, const uint8_t* data, size_t size) {
    HANDLE h = handle_of(handle);
    if (h == INVALID_HANDLE_VALUE) return false;
    while (size > 0) {
        DWORD chunk = size > kLargestTransfer ? kLargestTransfer : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(h, data, chunk, &written, nullptr)) return failed();
        if (written == 0) {
            windows_record_error(ERROR_DISK_FULL);
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool host_close_checked(int handle) {
    HANDLE h = release(handle);
    return h != INVALID_HANDLE_VALUE && (CloseHandle(h) || failed());
}

bool host_flush_to_disk(int handle) {
    if (g_flushes < UINT32_MAX) ++g_flushes;
    HANDLE h = handle_of(handle);
    return h != INVALID_HANDLE_VALUE && (FlushFileBuffers(h) || failed());
}

uint32_t host_disk_flushes() { return g_flushes; }

namespace {

FileIdentity identity_of(const BY_HANDLE_FILE_INFORMATION& info) {
    return FileIdentity{info.dwVolumeSerialNumber, uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow};
}

}  // namespace

bool host_handle_identity(int handle, FileIdentity& identity) {
    HANDLE h = handle_of(handle);
    BY_HANDLE_FILE_INFORMATION info;
    if (h == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(h, &info)) return failed();
    identity = identity_of(info);
    return true;
}

// Opened without any access, only for its attributes, and never through a link.
bool host_path_identity(const char* path, FileIdentity& identity) {
    static WidePath p;
    if (!to_host_path(path, p)) return false;
    HANDLE h = CreateFileW(p.text, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) return failed();
    BY_HANDLE_FILE_INFORMATION info;
    bool got = GetFileInformationByHandle(h, &info) || failed();
    CloseHandle(h);
    if (got) identity = identity_of(info);
    return got;
}

// Replaces the output in one step; an output that another program holds open is not replaced,
// and the caller removes the temporary document.
bool host_rename_over(const char* from, const char* to, bool durable) {
    static WidePath a, b;
    if (!to_host_path(from, a) || !to_host_path(to, b)) return false;
    const DWORD flags = MOVEFILE_REPLACE_EXISTING | (durable ? MOVEFILE_WRITE_THROUGH : 0);
    if (!MoveFileExW(a.text, b.text, flags)) return failed();
    interrupt_cleanup_temporary_done(a.text);  // after the move, so that no moment is unguarded
    return true;
}

bool host_remove(const char* path) {
    static WidePath p;
    if (!to_host_path(path, p)) return false;
    bool removed = DeleteFileW(p.text) != 0;
    interrupt_cleanup_temporary_done(p.text);
    return removed;
}

// Existence, not readability: a file that exists but cannot be read must still be asked about.
bool host_path_exists(const char* path) {
    static WidePath p;
    if (!to_host_path(path, p)) return false;
    if (GetFileAttributesW(p.text) != INVALID_FILE_ATTRIBUTES) return true;
    DWORD error = GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED;
}
