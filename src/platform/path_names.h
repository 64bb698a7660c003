// Path names as the command line gives them: base name, extension, separators and wildcards.
// On POSIX hosts only "/" ends a directory part, so ":" and "\" are ordinary characters of a name;
// on Windows "/", "\" and ":" (a drive) all do.
#pragma once
#include <cstddef>

// Whether `c` ends a directory part on this host.
constexpr bool is_directory_separator(char c) {
#ifdef _WIN32
    return c == '/' || c == '\\' || c == ':';
#else
    return c == '/';
#endif
}

// Whether "X:" names the drive X, whose root "X:\\" is no directory that can be made.
#ifdef _WIN32
constexpr bool kDrivesAreDirectories = true;
#else
constexpr bool kDrivesAreDirectories = false;
#endif

const char* base_name(const char* path);
// Position of the last "." of the base name, or the end of the path when there is none or the
// only one begins the base name.
const char* extension_of(const char* path);
// Appends `separator` unless the path is empty or already ends a directory part; false when it
// does not fit.
bool append_separator(char* path, size_t capacity, char separator);
bool has_wildcards(const char* name);
// An ASCII letter in upper case; names are compared so.
constexpr char fold_case(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
// Case-insensitive comparison of ASCII texts, as the driver compares extensions.
bool same_text_ignoring_case(const char* a, const char* b);
