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
inline bool to_host_path(const char* path, HostPath& out) {
    size_t i = 0;
    for (; path[i] != '\0'; ++i) {
        if (i + 1 >= kMaxPath) return false;
        out.text[i] = path[i] == '\\' ? '/' : path[i];
    }
    out.text[i] = '\0';
    return true;
}
