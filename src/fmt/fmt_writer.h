// The open output document: records and bytes through a 256 KiB buffer into a sink.
#pragma once
#include <cstddef>
#include <cstdint>

// Writes of 128 KiB and more cost the system little beyond the copy; smaller blocks multiply the calls.
constexpr uint32_t kWriterBufferSize = 256 * 1024;

// Where a full buffer goes: a file, or memory in tests, the fuzzer and the tools.
using FmtSink = bool (*)(void* context, const uint8_t* data, size_t size);

struct FmtWriter {
    bool open = false;
    bool error = false;  // sticky: once a write or flush failed, the document is lost
    FmtSink sink = nullptr;
    void* sink_context = nullptr;
    uint8_t buffer[kWriterBufferSize];  // bytes below `used` only, each written first: not cleared
    uint32_t used = 0;
};

void write_byte(FmtWriter& w, uint8_t value);
void write_block(FmtWriter& w, const void* data, size_t size);
// Room for `size` more bytes at the buffer's end, to be filled and then counted with
// commit_space; null when the document is closed or the room is not there (write_block then).
inline uint8_t* writer_space(FmtWriter& w, uint32_t size) {
    return w.open && size <= kWriterBufferSize - w.used ? w.buffer + w.used : nullptr;
}
inline void commit_space(FmtWriter& w, uint32_t size) { w.used += size; }
// Hands the buffered bytes to the sink; false (and the error indicator set) when that failed.
bool flush_writer(FmtWriter& w);

// Opens the document on a sink with an empty buffer and a clear error indicator.
void open_writer(FmtWriter& w, FmtSink sink, void* context);
// Flushes what is left and closes the document; false when any write of it failed.
bool close_writer(FmtWriter& w);
