#include "convert/conversion.h"

#include "cgm/parameter_format.h"
#include "cgm/element_framing.h"
#include "convert/documents.h"
#include "convert/element_table.h"
#include "convert/session.h"

namespace {

// BEGIN METAFILE opens a metafile, an END METAFILE read to its last byte closes it. What follows
// an END METAFILE (filler, a cut piece) is no damage; a further BEGIN METAFILE opens another.
void follow_metafile_bounds(Session& s, bool element_whole) {
    const ElementHeader& h = s.decoder.header;
    if (h.element_class != 0) return;
    if (h.element_id == 1) s.inside_metafile = true;
    if (h.element_id == 2 && element_whole) s.inside_metafile = false;
}

// The element just framed: its parameters stored by its row's layout, then its handler, then
// whatever it still holds passed over.
void run_element(Session& s) {
    run_element_row(s);
    follow_metafile_bounds(s, skip_rest_of_element(s.decoder) == 0);
}

// Fresh decoder state, colour table, string encoding and frame size, then the first element, which
// must be BEGIN METAFILE; it runs as any later BEGIN METAFILE of the file does.
bool starts_metafile(Session& s) {
    s.decoder.descriptor = DescriptorState{};
    reset_metafile_defaults(s.defaults);
    reset_colour_table(s.colours);
    s.encoding = TextEncoding{};
    s.encoding.undeclared = s.undeclared_text;
    s.figure.open = false;  // a figure the last file left open is not this file's
    s.inside_metafile = false;
    if (read_element(s.decoder) == -1) return false;
    const bool begins = s.decoder.header.element_class == 0 && s.decoder.header.element_id == 1;
    if (begins)
        run_element(s);
    else
        skip_rest_of_element(s.decoder);
    return begins;
}

// What a conversion whose document was written gives: the file may have ended inside a metafile.
ConversionOutcome outcome_of_elements(const Session& s) {
    return s.inside_metafile ? ConversionOutcome::cut_short : ConversionOutcome::finished;
}

// Every element up to the end of the file; END METAFILE does not stop it. Runs of plain attribute
// elements are taken without framing each.
void convert_elements(Session& s) {
    do run_plain_attributes(s);
    while (convert_next_element(s) != -1);
}

// The opened source converted into the target's documents, and closed.
ConversionOutcome convert_source(Session& s, const DocumentTarget& target) {
    ConversionOutcome outcome = ConversionOutcome::not_a_metafile;
    if (starts_metafile(s)) {
        s.documents = target;
        s.pictures = 0;
        open_document(s, 1);
        convert_elements(s);  // also when nothing is written, so that the file's state carries on
        finish_document(s);
        s.documents = DocumentTarget{};
        outcome = outcome_of_elements(s);
    }
    close_metafile(s.decoder.reader);
    return outcome;
}

// One document on a caller's sink, for convert_memory.
struct MemoryDocument {
    const char* name;
    FmtSink sink;
    void* context;
    bool written;
};

bool begin_in_memory(void* context, uint32_t, FmtWriter& writer, const char*& name) {
    MemoryDocument& m = *static_cast<MemoryDocument*>(context);
    open_writer(writer, m.sink, m.context);
    name = m.name;
    return true;
}

void end_in_memory(void* context, bool written) { static_cast<MemoryDocument*>(context)->written = written; }

}  // namespace

int convert_next_element(Session& s) {
    if (read_element(s.decoder) == -1) return -1;
    run_element(s);
    return 0;
}

ConversionOutcome convert_file(Session& s, const char* input_path, const DocumentTarget& target) {
    reset_transform(s.transform, s.transform_stack);
    if (!open_metafile(s.decoder.reader, input_path)) return ConversionOutcome::not_opened;
    return convert_source(s, target);
}

ConversionOutcome convert_bytes(Session& s, const uint8_t* data, size_t size, const DocumentTarget& target) {
    reset_transform(s.transform, s.transform_stack);
    open_metafile_memory(s.decoder.reader, data, size);
    return convert_source(s, target);
}

bool start_memory_conversion(Session& s, const uint8_t* data, size_t size, const char* document_name, FmtSink sink,
                             void* context) {
    reset_transform(s.transform, s.transform_stack);
    open_metafile_memory(s.decoder.reader, data, size);
    if (!starts_metafile(s)) {
        close_metafile(s.decoder.reader);
        return false;
    }
    s.documents = DocumentTarget{};
    s.pictures = 0;
    open_writer(s.writer, sink, context);
    start_document(s, document_name, 1);
    return true;
}

ConversionOutcome finish_memory_conversion(Session& s) {
    write_end_record(s.writer);
    const bool written = close_writer(s.writer);
    close_metafile(s.decoder.reader);
    return written ? outcome_of_elements(s) : ConversionOutcome::not_opened;
}

ConversionOutcome convert_memory(Session& s, const uint8_t* data, size_t size, const char* document_name,
                                 FmtSink sink, void* context) {
    MemoryDocument document{document_name, sink, context, false};
    DocumentTarget target{begin_in_memory, end_in_memory, &document, false};
    const ConversionOutcome outcome = convert_bytes(s, data, size, target);
    if (outcome != ConversionOutcome::not_a_metafile && !document.written) return ConversionOutcome::not_opened;
    return outcome;
}
