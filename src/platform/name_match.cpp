// The parts of the directory search that are the same on every host: the wildcard rules ("*" and
// "?", no regard to case, a trailing ".*" that also matches names without a dot) and the walk over
// the names a search found.
#include <cstring>

#include "platform/host.h"
#include "platform/path_names.h"

namespace {

// "*" any run of characters, "?" any one character; the pattern's end is given by `pattern_end`.
bool match_range(const char* pattern, const char* pattern_end, const char* name) {
    const char* star = nullptr;  // the last "*" seen, to resume from when a later part fails
    const char* star_name = nullptr;
    while (*name != '\0') {
        if (pattern < pattern_end && *pattern == '*') {
            star = ++pattern;
            star_name = name;
        } else if (pattern < pattern_end && (*pattern == '?' || fold_case(*pattern) == fold_case(*name))) {
            ++pattern;
            ++name;
        } else if (star) {
            pattern = star;
            name = ++star_name;
        } else {
            return false;
        }
    }
    while (pattern < pattern_end && *pattern == '*') ++pattern;
    return pattern == pattern_end;
}

}  // namespace

bool host_match_name(const char* pattern, const char* name) {
    const char* end = pattern + std::strlen(pattern);
    if (match_range(pattern, end, name)) return true;
    // A trailing ".*" stands for any extension, the empty one included: "LOGO.*" finds "logo".
    bool ends_in_any_extension = end - pattern >= 2 && end[-2] == '.' && end[-1] == '*';
    return ends_in_any_extension && std::strchr(name, '.') == nullptr && match_range(pattern, end - 2, name);
}

bool host_find_next(FindRecord& record, const char*& name) {
    if (record.next >= record.names.size()) return false;
    name = record.names[record.next++].c_str();
    return true;
}
