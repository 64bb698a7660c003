// Paths as the POSIX host sees them: the command line may separate directories with "\" as well
// as "/", and the host only knows "/". Messages keep the path as typed; only the calls below see
// the converted copy.
#pragma once
#include <cstddef>

#include "platform/host.h"

struct HostPath {
    char text[kMaxPath];
};

// Copies `path` with every "\" turned into "/"; false when it does not fit the host's limit.
// A ":" ends a directory part, as base_name splits a path ("C:LOGO" is LOGO in C:), so the host
// sees it followed by "/": the name that a search finds in "C:" is then the one that is opened.
inline bool to_host_path(const char* path, HostPath& out) {
    size_t n = 0;
    auto put = [&](char c) {
        if (n + 1 >= kMaxPath) return false;
        out.text[n++] = c;
        return true;
    };
    for (const char* c = path; *c != '\0'; ++c) {
        if (!put(*c == '\\' ? '/' : *c)) return false;
        bool ends_directory_part = *c == ':' && c[1] != '\0' && c[1] != '/' && c[1] != '\\';
        if (ends_directory_part && !put('/')) return false;
    }
    out.text[n] = '\0';
    return true;
}
