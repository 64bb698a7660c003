// Windows host: directories and the directory search. The search lists the whole directory and
// matches every name with host_match_name itself: the system's own matching also looks at the
// short 8.3 names, so that "*.CGM" would find "LOGO.CGMX" through "LOGO~1.CGM".
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "platform/host.h"
#include "platform/windows_host.h"
#include "platform/windows_path.h"

namespace {

constexpr DWORD kNotRegular = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_HIDDEN |
                              FILE_ATTRIBUTE_SYSTEM;

}  // namespace

bool host_find_first(const char* spec, FindRecord& record, const char*& name) {
    record.names.clear();
    record.next = 0;
    // The directory part ends at the last separator, as base_name splits a path; "C:" stands for
    // the current directory of drive C, as the system reads "C:*".
    size_t directory_length = 0;
    for (size_t i = 0; spec[i] != '\0'; ++i)
        if (spec[i] == '/' || spec[i] == '\\' || spec[i] == ':') directory_length = i + 1;
    const char* pattern = spec + directory_length;
    if (directory_length + 2 > kMaxPath) return false;
    char listing[kMaxPath];
    std::memcpy(listing, spec, directory_length);
    std::memcpy(listing + directory_length, "*", 2);
    static WidePath p;
    if (!to_host_path(listing, p)) return false;

    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileExW(p.text, FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return false;
    char utf8[MAX_PATH * 3 + 1];  // a name is at most MAX_PATH - 1 wide characters
    do {
        if (found.dwFileAttributes & kNotRegular) continue;
        if (!wide_to_utf8(found.cFileName, utf8, sizeof utf8)) continue;
        if (utf8[0] == '.') continue;  // as on POSIX, where such names are hidden
        if (!host_match_name(pattern, utf8)) continue;
        record.names.emplace_back(utf8);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(record.names.begin(), record.names.end());
    return host_find_next(record, name);
}

// "C:" is the current directory of drive C and "C:\" its root: both are directories.
bool host_directory_exists(const char* path) {
    if (path[0] == '\0') return true;
    static WidePath p;
    if (!to_host_path(path, p)) return false;
    DWORD attributes = GetFileAttributesW(p.text);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool host_make_directory(const char* path) {
    static WidePath p;
    if (!to_host_path(path, p)) return false;
    if (CreateDirectoryW(p.text, nullptr)) return true;
    windows_record_error(GetLastError());
    return false;
}

char host_separator() { return '\\'; }
