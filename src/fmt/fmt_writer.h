// The open output document: little-endian words and bytes through an 8192-byte buffer.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/host.h"

struct Session;

constexpr uint16_t kWriterBufferSize = 8192;

// Where a full buffer goes. The default sink writes to `handle`; tests and the fuzzer capture in memory.
using FmtSink = bool (*)(void* context, const uint8_t* data, size_t size);

struct FmtWriter {
    bool open = false;
    bool error = false;  // sticky: once a write or flush failed, the document is lost
    int handle = -1;
    FmtSink sink = nullptr;
    void* sink_context = nullptr;
    uint8_t buffer[kWriterBufferSize] = {};
    uint16_t used = 0;
    char output_path[kMaxPath] = {};
    char temp_path[kMaxPath] = {};
};

void write_word(Session& s, uint16_t value);
void write_byte(Session& s, uint8_t value);
void write_block(Session& s, const uint8_t* data, size_t size);
// Hands the buffered bytes to the sink; false (and the error indicator set) when that failed.
bool flush_writer(Session& s);

// Opens the document on a sink with an empty buffer and a clear error indicator.
void open_writer(Session& s, FmtSink sink, void* context);
// Flushes what is left and closes the document; false when any write of it failed.
bool close_writer(Session& s);
// The sink of a document on disk: `context` points at the file handle.
bool write_to_handle(void* context, const uint8_t* data, size_t size);

// Little-endian stores into a record assembled in memory before it is written as one block.
inline void put_word(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}
inline void put_long(uint8_t* at, uint32_t value) {  // low word first
    put_word(at, static_cast<uint16_t>(value));
    put_word(at + 2, static_cast<uint16_t>(value >> 16));
}
