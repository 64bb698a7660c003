// Path names as the command line gives them: base name, extension, separators and wildcards.
// "/", "\" and ":" end a directory part on every host.
#pragma once
#include <cstddef>

const char* base_name(const char* path);
// Position of the last "." of the base name, or the end of the path when there is none or the
// only one begins the base name.
const char* extension_of(const char* path);
// Appends `separator` unless the path is empty or ends in a separator or ":"; false when it does
// not fit.
bool append_separator(char* path, size_t capacity, char separator);
bool has_wildcards(const char* name);
// An ASCII letter in upper case; names are compared so.
constexpr char fold_case(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
// Case-insensitive comparison of ASCII texts, as the driver compares extensions.
bool same_text_ignoring_case(const char* a, const char* b);
