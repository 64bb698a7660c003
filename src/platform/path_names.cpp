#include "platform/path_names.h"

#include <cstring>

const char* base_name(const char* path) {
    const char* base = path;
    for (const char* c = path; *c != '\0'; ++c)
        if (is_directory_separator(*c)) base = c + 1;
    return base;
}

// Searched in the base name only, so that a "." in a directory name is not taken for one. The
// last "." counts, as names such as "run.1.cgm" are common; one that begins the base name
// belongs to the name (".hidden" has no extension).
const char* extension_of(const char* path) {
    const char* base = base_name(path);
    const char* dot = std::strrchr(base, '.');
    return dot && dot != base ? dot : base + std::strlen(base);
}

bool append_separator(char* path, size_t capacity, char separator) {
    size_t length = std::strlen(path);
    if (length == 0 || is_directory_separator(path[length - 1])) return true;
    if (length + 2 > capacity) return false;
    path[length] = separator;
    path[length + 1] = '\0';
    return true;
}

bool has_wildcards(const char* name) { return std::strpbrk(name, "*?") != nullptr; }

bool same_text_ignoring_case(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (fold_case(*a) != fold_case(*b)) return false;
    return *a == *b;
}
