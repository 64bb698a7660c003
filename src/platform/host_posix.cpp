// POSIX host: Linux and the other Unix systems.
#include <cstdio>
#include <cstdlib>

#include "platform/host.h"

int host_open_read(const char*) { return -1; }
long host_read(int, void*, size_t) { return -1; }
long long host_file_size(int) { return -1; }
bool host_seek(int, long long) { return false; }
void host_close(int) {}
int host_create_temp_beside(const char*, char*, size_t) { return -1; }
bool host_write_all(int, const uint8_t*, size_t) { return false; }
bool host_close_checked(int) { return false; }
bool host_rename_over(const char*, const char*) { return false; }
bool host_remove(const char*) { return false; }
bool host_path_exists(const char*) { return false; }
bool host_directory_exists(const char*) { return false; }
bool host_make_directory(const char*) { return false; }
bool host_find_first(const char*, FindRecord&, const char*&) { return false; }
bool host_find_next(FindRecord&, const char*&) { return false; }
bool host_match_name(const char*, const char*) { return false; }
int host_read_key() { return 256; }
void host_flush_output() { std::fflush(stdout); }
bool host_own_executable(char*, size_t) { return false; }
void host_exit(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(code);
}
