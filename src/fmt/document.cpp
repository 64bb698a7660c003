#include "fmt/document.h"

#include "session.h"

const uint8_t kHeaderTemplate[kHeaderSize] = {};

ConversionOutcome convert_file(Session&, const char*, const char*, uint16_t, uint16_t) {
    return ConversionOutcome::not_opened;
}
ConversionOutcome convert_memory(Session&, const uint8_t*, size_t, const char*, FmtSink, void*) {
    return ConversionOutcome::not_a_metafile;
}
int begin_document(Session&, const char*, const char*) { return 1; }
void end_document(Session&) {}
void build_header(const Session&, const char*, uint8_t[kHeaderSize]) {}
