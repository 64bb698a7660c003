/*
 * The two pointer functions hand back the path they were given, and the others answer false.
 */
#include "driver/paths.h"

const char* base_name(const char* path) { return path; }
const char* extension_of(const char* path) { return path; }
bool append_separator(char*, size_t) { return false; }
bool has_wildcards(const char*) { return false; }
bool same_text_ignoring_case(const char*, const char*) { return false; }
