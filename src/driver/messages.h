// Every text the program shows, by index; the strings section behind the executable replaces them.
#pragma once
#include <cstdint>

constexpr uint16_t kMessageCapacity = 276;
constexpr uint16_t kSectionWindow = 16384;  // the strings section lies within the last this many bytes

enum MessageIndex : uint16_t {
    msg_program_name = 1,
    msg_default_extension = 2,
    msg_output_extension = 3,
    msg_default_range = 4,
    msg_keys_yes = 5,
    msg_keys_no = 6,
    msg_keys_quit = 7,
    msg_keys_all = 8,
    msg_ask_create_directory = 9,
    msg_ask_overwrite = 10,
    msg_invalid_range = 11,
    msg_invalid_output = 12,
    msg_cannot_create_directory = 13,
    msg_file_not_found = 14,
    msg_invalid_metafile = 15,
    msg_cannot_open = 16,
    msg_error_writing = 17,
    msg_internal_error = 18,
    msg_usage_first = 19,
};

struct MessageTable {
    const char* entries[kMessageCapacity + 1] = {};
    uint16_t count = 0;                  // entries in use: the usage text runs from 19 to count - 1
    char section[kSectionWindow + 1] = {};  // the loaded section's texts
};

void load_builtin_messages(MessageTable& table);
const char* message(const MessageTable& table, uint16_t index);
