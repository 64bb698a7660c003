#include "fmt/fmt_writer.h"

#include "session.h"

void write_word(Session&, uint16_t) {}
void write_byte(Session&, uint8_t) {}
void write_block(Session&, const uint8_t*, size_t) {}
bool flush_writer(Session&) { return true; }
