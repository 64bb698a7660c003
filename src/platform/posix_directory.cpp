// POSIX host: directories and the directory search. Names are matched as DOS and Windows match
// them (wildcards, no regard to case), and handed over in byte order so that runs repeat exactly.
#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host.h"
#include "platform/posix_path.h"

namespace {

char fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// "*" any run of characters, "?" any one character; the pattern's end is given by `pattern_end`.
bool match_range(const char* pattern, const char* pattern_end, const char* name) {
    const char* star = nullptr;  // the last "*" seen, to resume from when a later part fails
    const char* star_name = nullptr;
    while (*name != '\0') {
        if (pattern < pattern_end && *pattern == '*') {
            star = ++pattern;
            star_name = name;
        } else if (pattern < pattern_end && (*pattern == '?' || fold(*pattern) == fold(*name))) {
            ++pattern;
            ++name;
        } else if (star) {
            pattern = star;
            name = ++star_name;
        } else {
            return false;
        }
    }
    while (pattern < pattern_end && *pattern == '*') ++pattern;
    return pattern == pattern_end;
}

}  // namespace

bool host_match_name(const char* pattern, const char* name) {
    const char* end = pattern + std::strlen(pattern);
    if (match_range(pattern, end, name)) return true;
    // A trailing ".*" stands for any extension, the empty one included: "LOGO.*" finds "logo".
    bool ends_in_any_extension = end - pattern >= 2 && end[-2] == '.' && end[-1] == '*';
    return ends_in_any_extension && std::strchr(name, '.') == nullptr && match_range(pattern, end - 2, name);
}

bool host_find_first(const char* pattern, FindRecord& record, const char*& name) {
    record.names.clear();
    record.next = 0;
    HostPath p;
    if (!to_host_path(pattern, p)) return false;
    // The directory part ends at the last separator, as base_name splits a path.
    char* name_pattern = p.text;
    for (char* c = p.text; *c != '\0'; ++c)
        if (*c == '/' || *c == ':') name_pattern = c + 1;
    // The directory keeps its separator, so that "/" stays the root; "C:" is listed as it stands.
    const char* directory = ".";
    char saved = *name_pattern;
    if (name_pattern != p.text) {
        directory = p.text;
        *name_pattern = '\0';
    }
    DIR* dir = opendir(directory);
    *name_pattern = saved;
    if (!dir) return false;
    int dir_fd = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        const char* found = entry->d_name;
        if (found[0] == '.') continue;  // ".", ".." and the host's hidden files
        if (!host_match_name(name_pattern, found)) continue;
        struct stat st;
        if (fstatat(dir_fd, found, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
        record.names.emplace_back(found);
    }
    closedir(dir);
    std::sort(record.names.begin(), record.names.end());
    return host_find_next(record, name);
}

bool host_find_next(FindRecord& record, const char*& name) {
    if (record.next >= record.names.size()) return false;
    name = record.names[record.next++].c_str();
    return true;
}

bool host_directory_exists(const char* path) {
    HostPath p;
    if (!to_host_path(path, p)) return false;
    struct stat st;
    return stat(p.text[0] == '\0' ? "." : p.text, &st) == 0 && S_ISDIR(st.st_mode);
}

bool host_make_directory(const char* path) {
    HostPath p;
    if (!to_host_path(path, p)) return false;
    return mkdir(p.text, 0777) == 0;
}
