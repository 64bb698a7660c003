#include "fmt/fmt_writer.h"

#include <cstring>

#include "session.h"

void open_writer(Session& s, FmtSink sink, void* context) {
    FmtWriter& w = s.writer;
    w.sink = sink;
    w.sink_context = context;
    w.used = 0;
    w.error = false;
    w.open = true;
}

bool flush_writer(Session& s) {
    FmtWriter& w = s.writer;
    // Once the document is lost its bytes go nowhere: a full disk is not written to again and again.
    if (w.used != 0 && !w.error && !w.sink(w.sink_context, w.buffer, w.used)) w.error = true;
    w.used = 0;
    return !w.error;
}

bool close_writer(Session& s) {
    FmtWriter& w = s.writer;
    if (!w.open) return false;
    bool written = flush_writer(s);
    w.open = false;
    return written;
}

bool write_to_handle(void* context, const uint8_t* data, size_t size) {
    return host_write_all(*static_cast<const int*>(context), data, size);
}

void write_byte(Session& s, uint8_t value) {
    FmtWriter& w = s.writer;
    if (!w.open) return;
    if (w.used == kWriterBufferSize) flush_writer(s);
    w.buffer[w.used++] = value;
}

void write_word(Session& s, uint16_t value) {
    FmtWriter& w = s.writer;
    if (!w.open) return;
    if (w.used > kWriterBufferSize - 2) {  // split across a flush so that every block is a full buffer
        write_byte(s, static_cast<uint8_t>(value));
        write_byte(s, static_cast<uint8_t>(value >> 8));
        return;
    }
    put_word(w.buffer + w.used, value);
    w.used = static_cast<uint16_t>(w.used + 2);
}

void write_block(Session& s, const uint8_t* data, size_t size) {
    FmtWriter& w = s.writer;
    if (!w.open) return;
    while (size > 0) {
        if (w.used == kWriterBufferSize) flush_writer(s);
        size_t room = kWriterBufferSize - w.used;
        size_t n = size < room ? size : room;
        std::memcpy(w.buffer + w.used, data, n);
        w.used = static_cast<uint16_t>(w.used + n);
        data += n;
        size -= n;
    }
}
