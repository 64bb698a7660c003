#include "convert/documents.h"

#include "convert/session.h"
#include "platform/path_names.h"

void start_document(Session& s, const char* name) {
    const char* base = base_name(name);
    write_document_header(s.writer, base, static_cast<size_t>(extension_of(name) - base), s.range);
    s.shape_pen = PenState{};
}

void open_document(Session& s, uint32_t number) {
    const char* name = nullptr;
    if (s.documents.begin != nullptr && s.documents.begin(s.documents.context, number, s.writer, name))
        start_document(s, name);
}

void finish_document(Session& s) {
    if (!s.writer.open) return;
    write_end_record(s.writer);
    const bool written = close_writer(s.writer);
    if (s.documents.end != nullptr) s.documents.end(s.documents.context, written);
}

void begin_picture_document(Session& s) {
    if (s.pictures < UINT32_MAX) ++s.pictures;
    if (s.pictures < 2 || !s.documents.one_per_picture) return;
    finish_document(s);
    open_document(s, s.pictures);
}
