// What the host provides: files, directories, the console and the process. One source per host.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Longest path the host takes, terminator included (the host's own limit).
constexpr size_t kMaxPath = 4096;

// Files. Handles are small non-negative integers; -1 is a failure.
int host_open_read(const char* path);
long host_read(int handle, void* buffer, size_t count);  // bytes read, 0 at the end, -1 on failure
long long host_file_size(int handle);                     // -1 on failure
bool host_seek(int handle, long long offset);
void host_close(int handle);
// Creates a new, empty temporary file beside `final_path` and writes its name into `temp_path`.
int host_create_temp_beside(const char* final_path, char* temp_path, size_t capacity);
bool host_write_all(int handle, const uint8_t* data, size_t size);
bool host_close_checked(int handle);  // false when the final write-out failed
// Puts the file's data on the disk (before it replaces another file, so that a power cut leaves one
// of the two whole).
bool host_flush_to_disk(int handle);
// Renames over whatever is under `to`. `durable`: the rename itself reaches the disk before the
// call returns (the directory on POSIX, a write-through move on Windows).
bool host_rename_over(const char* from, const char* to, bool durable);
// How many times host_flush_to_disk has been called in this process.
uint32_t host_disk_flushes();
bool host_remove(const char* path);
bool host_path_exists(const char* path);  // anything under that name, readable or not
bool host_directory_exists(const char* path);  // empty path: the current directory
bool host_make_directory(const char* path);    // one level

// A file's identity, which every name linked to it shares: device and inode on POSIX, volume
// serial number and file index on Windows.
struct FileIdentity {
    uint64_t volume = 0;
    uint64_t file = 0;
};
bool host_handle_identity(int handle, FileIdentity& identity);
// Of the name itself: a symbolic link is not followed.
bool host_path_identity(const char* path, FileIdentity& identity);

// Why the last host call that failed has failed, in the host's own words ("" when it gave none;
// untranslated), and whether it failed because nothing is under the name. Calls that succeed
// leave it as it is, so it is read right after the failure.
const char* host_error_text();
bool host_error_is_missing();

// Paths are taken as the command line gives them: on POSIX only "/" separates directories, on
// Windows "/", "\\" and a drive's ":" do.
// The separator the host writes where the program joins a directory and a name ("/" or "\\").
char host_separator();

// Directory search: the regular files of `pattern`'s directory whose names match its base name
// (wildcards "*" and "?", case ignored, a trailing ".*" also matching names without a dot),
// hidden names skipped, in byte order. The directory is listed once, when the search starts.
struct FindRecord {
    std::vector<std::string> names;
    size_t next = 0;
};
bool host_find_first(const char* pattern, FindRecord& record, const char*& name);
bool host_find_next(FindRecord& record, const char*& name);
bool host_match_name(const char* pattern, const char* name);

// Console. One key without echo: 1..255, 256 + the DOS scan code for an extended key (511 for one
// that has none), 256 at the end of the input.
int host_read_key();
// Whether the keys come from a terminal or console (and not from a pipe or a file).
bool host_input_is_interactive();
void host_flush_output();

// The process.
// Prepares the process for the run, before anything is opened: a standard stream that is closed
// is opened on the null device (input at its end, output discarded); a write beyond a file-size
// limit fails like a full disk (an error the document code reports) instead of ending the program
// with a signal; and a signal that ends the run first removes an unfinished temporary document
// and restores the terminal's modes.
void host_start_process();
// The arguments as UTF-8 strings, element 0 included. POSIX hands main's own on; Windows rebuilds
// them from its wide-character command line, which main's narrow argv can only approximate.
char** host_arguments(int& argc, char** argv);
// The program's own executable file, from the host rather than the argument list.
bool host_own_executable(char* path, size_t capacity);
[[noreturn]] void host_exit(int code);
