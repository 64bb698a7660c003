// Paths as the POSIX host sees them: exactly as typed, since only "/" separates directories and
// ":" and "\" are ordinary characters of a name. The copy only checks the host's limit.
#pragma once
#include <cerrno>
#include <cstddef>
#include <cstring>

#include "platform/host.h"

struct HostPath {
    char text[kMaxPath];
};

// The failing call's errno, kept for host_error_text; host_posix.cpp holds it.
void posix_record_error(int code);

// False, with the host's "File name too long", when `path` does not fit the host's limit.
inline bool to_host_path(const char* path, HostPath& out) {
    const size_t length = std::strlen(path);
    if (length >= kMaxPath) {
        posix_record_error(ENAMETOOLONG);
        return false;
    }
    std::memcpy(out.text, path, length + 1);
    return true;
}
