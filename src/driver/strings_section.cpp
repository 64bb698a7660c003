// The strings section: a plain text behind the executable image, one message per line, opened by the
// marker line. Only the last window of the file is read, so the section must fit in it.
#include "driver/strings_section.h"

#include <cstring>

#include "driver/messages.h"
#include "platform/host.h"

namespace {

constexpr char kCtrlZ = 26;
constexpr size_t kMarkerTailLength = 8;

// The marker is put together at run time so that the program's own image never holds it whole,
// and a search through the window cannot stop inside the code or data of the program.
bool marker_at(const char* data, size_t size, size_t at) {
    static const char kMarkerTail[] = "STRINGS>";
    return data[at] == '<' && size - at - 1 >= kMarkerTailLength &&
           std::memcmp(data + at + 1, kMarkerTail, kMarkerTailLength) == 0;
}

// Reads the last window of the file; the number of bytes read, 0 when the file cannot be read.
size_t read_window(const char* path, char* window) {
    const int handle = host_open_read(path);
    if (handle < 0) return 0;
    const long long size = host_file_size(handle);
    size_t got = 0;
    if (size > 0) {
        const long long start = size > kSectionWindow ? size - kSectionWindow : 0;
        if (host_seek(handle, start)) {
            while (got < kSectionWindow) {
                const long n = host_read(handle, window + got, kSectionWindow - got);
                if (n <= 0) break;
                got += static_cast<size_t>(n);
            }
        }
    }
    host_close(handle);
    return got;
}

// Cuts the terminated text into lines in place and points the entries at them. Lines that begin with
// ";" are comments and take no index; lines beyond the table's room are passed over.
uint16_t split_entries(char* text, const char* entries[]) {
    uint16_t count = 0;
    entries[count++] = text;
    for (char* p = text;; ++p) {
        const char c = *p;
        if (c == 0 || c == kCtrlZ) {
            *p = 0;
            return count;
        }
        if (c == '\r') {
            *p = 0;  // the entry ends at its first carriage return
        } else if (c == '\n') {
            *p = 0;
            // A comment line runs on to its own line feed, which is handled here again.
            if (p[1] != ';' && count < kMessageCapacity) entries[count++] = p + 1;
        }
    }
}

}  // namespace

uint16_t load_strings_section(MessageTable& table, const char* executable_path) {
    if (!executable_path) return 0;
    // Read apart from the table, which stays untouched unless a section is found.
    static char window[kSectionWindow];  // beside the table, not on the stack
    const size_t size = read_window(executable_path, window);

    size_t at = 0;
    while (at < size && !marker_at(window, size, at)) ++at;
    if (at == size) return 0;

    const size_t length = size - at;
    std::memcpy(table.section, window + at, length);
    table.section[length] = 0;

    const uint16_t count = split_entries(table.section, table.entries);

    // A section that reaches the usage text replaces it entirely; a shorter one leaves the
    // built-in entries behind its last one (and so the built-in usage lines) in force.
    if (count > msg_usage_first) {
        table.count = count;
        table.entries[count] = nullptr;
    } else if (count > table.count) {
        table.count = count;
    }
    return count;
}
