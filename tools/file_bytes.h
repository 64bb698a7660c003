// Whole files in memory: the tools read their input at once and work on the bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

using ByteVector = std::vector<uint8_t>;

// The file's bytes; false when it cannot be opened or read.
bool read_whole_file(const char* path, ByteVector& bytes);
// Writes the text to the path ("-" is the standard output); false on any failure.
bool write_whole_file(const char* path, const std::string& text);
