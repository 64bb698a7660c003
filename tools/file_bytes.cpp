/*
 * Reads and writes whole files through C streams, in binary mode for those it opens, and reports
 * failure by the return value.
 */
#include "file_bytes.h"

#include <cstdio>
#include <cstring>

bool read_whole_file(const char* path, ByteVector& bytes) {
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return false;
    bytes.clear();
    uint8_t block[65536];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, f)) > 0) bytes.insert(bytes.end(), block, block + got);
    bool ok = std::ferror(f) == 0;
    std::fclose(f);
    return ok;
}

bool write_whole_file(const char* path, const std::string& text) {
    bool to_stdout = std::strcmp(path, "-") == 0;
    std::FILE* f = to_stdout ? stdout : std::fopen(path, "wb");
    if (f == nullptr) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // The flush or close comes before "&& ok" so that it runs even after a short write; buffered
    // data may fail only here.
    ok = (to_stdout ? std::fflush(f) : std::fclose(f)) == 0 && ok;
    return ok;
}
