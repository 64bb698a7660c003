// POSIX host: directories and the directory search. Names are matched by host_match_name (as DOS
// and Windows match them) and handed over in byte order so that runs repeat exactly.
#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host.h"
#include "platform/posix_path.h"

bool host_find_first(const char* pattern, FindRecord& record, const char*& name) {
    record.names.clear();
    record.next = 0;
    HostPath p;
    if (!to_host_path(pattern, p)) return false;
    // The directory part ends at the last separator, as base_name splits a path.
    char* name_pattern = p.text;
    for (char* c = p.text; *c != '\0'; ++c)
        if (*c == '/') name_pattern = c + 1;
    // The directory keeps its separator, so that "/" stays the root.
    const char* directory = ".";
    char saved = *name_pattern;
    if (name_pattern != p.text) {
        directory = p.text;
        *name_pattern = '\0';
    }
    DIR* dir = opendir(directory);
    *name_pattern = saved;
    if (!dir) {
        posix_record_error(errno);
        return false;
    }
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

bool host_directory_exists(const char* path) {
    HostPath p;
    if (!to_host_path(path, p)) return false;
    struct stat st;
    return stat(p.text[0] == '\0' ? "." : p.text, &st) == 0 && S_ISDIR(st.st_mode);
}

bool host_make_directory(const char* path) {
    HostPath p;
    if (!to_host_path(path, p)) return false;
    if (mkdir(p.text, 0777) == 0) return true;
    posix_record_error(errno);
    return false;
}
