// The translatable texts appended behind the program's own executable.
#pragma once
#include <cstdint>

struct MessageTable;

// Fills the table from the section; the number of entries loaded, 0 when none was found.
uint16_t load_strings_section(MessageTable& table, const char* executable_path);
