// POSIX host: files and the process. Directory search and the console live beside it.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/host.h"
#include "platform/posix_path.h"
#include "platform/posix_signals.h"

int host_open_read(const char* path) {
    HostPath p;
    if (!to_host_path(path, p)) return -1;
    int fd;
    do {
        fd = open(p.text, O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

long host_read(int handle, void* buffer, size_t count) {
    for (;;) {
        ssize_t n = read(handle, buffer, count);
        if (n >= 0) return static_cast<long>(n);
        if (errno != EINTR) return -1;
    }
}

long long host_file_size(int handle) {
    struct stat st;
    if (fstat(handle, &st) != 0) return -1;
    return static_cast<long long>(st.st_size);
}

bool host_seek(int handle, long long offset) {
    if (offset < 0) return false;
    return lseek(handle, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
}

void host_close(int handle) {
    if (handle >= 0) close(handle);
}

// The temporary document lies in the output's own directory, so that the final rename stays on
// one file system. O_EXCL makes the name ours; the umask applies as for any new file.
int host_create_temp_beside(const char* final_path, char* temp_path, size_t capacity) {
    HostPath p;
    if (!to_host_path(final_path, p)) return -1;
    const char* slash = std::strrchr(p.text, '/');
    size_t directory_length = slash ? static_cast<size_t>(slash - p.text) + 1 : 0;
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[64];
        std::snprintf(name, sizeof name, ".drawport-%ld-%u.tmp", static_cast<long>(getpid()), counter++);
        size_t name_length = std::strlen(name);
        if (directory_length + name_length + 1 > capacity || directory_length + name_length + 1 > kMaxPath)
            return -1;
        std::memcpy(temp_path, p.text, directory_length);
        std::memcpy(temp_path + directory_length, name, name_length + 1);
        int fd = open(temp_path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            signal_cleanup_temporary(temp_path);
            return fd;
        }
        if (errno != EEXIST && errno != EINTR) return -1;
    }
    return -1;
}

bool host_write_all(int handle, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = write(handle, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool host_close_checked(int handle) {
    if (handle < 0) return false;
    return close(handle) == 0;
}

bool host_rename_over(const char* from, const char* to) {
    HostPath a, b;
    if (!to_host_path(from, a) || !to_host_path(to, b)) return false;
    if (std::rename(a.text, b.text) != 0) return false;
    signal_cleanup_temporary_done(a.text);  // after the rename, so that no moment is unguarded
    return true;
}

bool host_remove(const char* path) {
    HostPath p;
    if (!to_host_path(path, p)) return false;
    bool removed = unlink(p.text) == 0;
    signal_cleanup_temporary_done(p.text);
    return removed;
}

// Existence, not readability: a file that exists but cannot be read must still be asked about.
// lstat also sees a link that points nowhere, which a rename would replace.
bool host_path_exists(const char* path) {
    HostPath p;
    if (!to_host_path(path, p)) return false;
    struct stat st;
    return lstat(p.text, &st) == 0;
}

void host_flush_output() { std::fflush(stdout); }

namespace {

// A standard stream that the caller closed would otherwise be the first file opened: the metafile
// read as keys at a question, or messages written into a document. The null device takes its
// place before anything else is opened (open gives the lowest free descriptor).
void open_closed_standard_streams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        int opened;
        do {
            opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        } while (opened < 0 && errno == EINTR);
        if (opened < 0) continue;
        if (opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

}  // namespace

void host_start_process() {
    open_closed_standard_streams();
    signal_start();
}

char** host_arguments(int&, char** argv) { return argv; }

char host_separator() { return '/'; }

bool host_own_executable(char* path, size_t capacity) {
    if (capacity < 2) return false;
    ssize_t n = readlink("/proc/self/exe", path, capacity - 1);
    if (n <= 0 || static_cast<size_t>(n) >= capacity - 1) return false;
    path[n] = '\0';
    return true;
}

void host_exit(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(code);
}
