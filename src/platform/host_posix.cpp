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

namespace {

int g_error = 0;        // errno of the last failing call
uint32_t g_flushes = 0;  // host_flush_to_disk calls

// Gives false, so that a failing call can record and fail in one statement.
bool failed() {
    g_error = errno;
    return false;
}

}  // namespace

void posix_record_error(int code) { g_error = code; }

const char* host_error_text() { return g_error != 0 ? std::strerror(g_error) : ""; }

bool host_error_is_missing() { return g_error == ENOENT || g_error == ENOTDIR; }

int host_open_read(const char* path) {
    HostPath p;
    if (!to_host_path(path, p)) return -1;
    int fd;
    do {
        fd = open(p.text, O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) failed();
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
        if (directory_length + name_length + 1 > capacity || directory_length + name_length + 1 > kMaxPath) {
            posix_record_error(ENAMETOOLONG);
            return -1;
        }
        std::memcpy(temp_path, p.text, directory_length);
        std::memcpy(temp_path + directory_length, name, name_length + 1);
        int fd = open(temp_path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            signal_cleanup_temporary(temp_path);
            return fd;
        }
        if (errno != EEXIST && errno != EINTR) {
            failed();
            return -1;
        }
    }
    posix_record_error(EEXIST);
    return -1;
}

bool host_write_all(int handle, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = write(handle, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failed();
        }
        if (n == 0) {
            posix_record_error(ENOSPC);
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool host_close_checked(int handle) {
    if (handle < 0) return false;
    return close(handle) == 0 || failed();
}

bool host_flush_to_disk(int handle) {
    if (g_flushes < UINT32_MAX) ++g_flushes;
    while (fsync(handle) != 0)
        if (errno != EINTR) return failed();
    return true;
}

uint32_t host_disk_flushes() { return g_flushes; }

namespace {

// The directory that holds `path` (a copy cut behind its last "/"), flushed so that a rename in it
// is on the disk.
void flush_directory_of(const char* path) {
    HostPath directory;
    if (!to_host_path(path, directory)) return;
    char* slash = std::strrchr(directory.text, '/');
    if (slash == nullptr) std::memcpy(directory.text, ".", 2);
    else slash[slash == directory.text ? 1 : 0] = '\0';
    int fd;
    do {
        fd = open(directory.text, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return;
    while (fsync(fd) != 0 && errno == EINTR) {
    }
    close(fd);
}

}  // namespace

bool host_rename_over(const char* from, const char* to, bool durable) {
    HostPath a, b;
    if (!to_host_path(from, a) || !to_host_path(to, b)) return false;
    if (std::rename(a.text, b.text) != 0) return failed();
    signal_cleanup_temporary_done(a.text);  // after the rename, so that no moment is unguarded
    if (durable) flush_directory_of(b.text);
    return true;
}

bool host_handle_identity(int handle, FileIdentity& identity) {
    struct stat st;
    if (fstat(handle, &st) != 0) return failed();
    identity = FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    return true;
}

bool host_path_identity(const char* path, FileIdentity& identity) {
    HostPath p;
    if (!to_host_path(path, p)) return false;
    struct stat st;
    if (lstat(p.text, &st) != 0) return failed();
    identity = FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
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

bool host_input_is_interactive() { return isatty(STDIN_FILENO) != 0; }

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
