/*
 * Collects bytes in a buffer that goes to the sink when more arrive than fit, and once more on
 * closing. A failed write sets a sticky error that callers learn of from the flush or the close.
 */
#include "fmt/fmt_writer.h"

#include <cstring>

void open_writer(FmtWriter& w, FmtSink sink, void* context) {
    w.sink = sink;
    w.sink_context = context;
    w.used = 0;
    w.error = false;
    w.open = true;
}

bool flush_writer(FmtWriter& w) {
    // Once the document is lost its bytes go nowhere: a full disk is not written to again and again.
    if (w.used != 0 && !w.error && !w.sink(w.sink_context, w.buffer, w.used)) w.error = true;
    // Emptied even after a failure; otherwise `write_block` would find no room and loop forever.
    w.used = 0;
    return !w.error;
}

bool close_writer(FmtWriter& w) {
    // A second close gives false, even when the first succeeded.
    if (!w.open) return false;
    bool written = flush_writer(w);
    w.open = false;
    return written;
}

void write_byte(FmtWriter& w, uint8_t value) {
    if (!w.open) return;
    if (w.used == kWriterBufferSize) flush_writer(w);
    w.buffer[w.used++] = value;
}

void write_block(FmtWriter& w, const void* data, size_t size) {
    if (!w.open) return;
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    while (size > 0) {
        if (w.used == kWriterBufferSize) flush_writer(w);
        size_t room = kWriterBufferSize - w.used;
        // With 10 bytes of room, a 144-byte block is split into 10 and, after a flush, 134.
        size_t n = size < room ? size : room;
        std::memcpy(w.buffer + w.used, bytes, n);
        w.used += static_cast<uint32_t>(n);
        bytes += n;
        size -= n;
    }
}
