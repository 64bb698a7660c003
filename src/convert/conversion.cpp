#include "convert/conversion.h"

#include <cstring>

#include "cgm/parameter_format.h"
#include "convert/element_table.h"
#include "convert/session.h"
#include "platform/path_names.h"

namespace {

// Fresh decoder state, colour table and frame size, then the first element, which must be
// BEGIN METAFILE.
bool starts_metafile(Session& s, uint16_t width, uint16_t height) {
    s.decoder.descriptor = DescriptorState{};
    reset_colour_table(s.colours);
    s.figure.open = false;  // a figure the last file left open is not this file's
    s.path.frame_max_x = static_cast<uint16_t>(width - 1);
    s.path.frame_max_y = static_cast<uint16_t>(height - 1);
    if (read_element(s.decoder) == -1) return false;
    const bool begins = s.decoder.header.element_class == 0 && s.decoder.header.element_id == 1;
    skip_rest_of_element(s.decoder);
    return begins;
}

// Every element up to the end of the file; END METAFILE does not stop it.
void convert_elements(Session& s) {
    while (convert_next_element(s) != -1) {
    }
}

// The header with the graph name from the document's name, and the pen of a fresh document.
void start_document(Session& s, const char* name) {
    const char* base = base_name(name);
    write_document_header(s.writer, base, static_cast<size_t>(extension_of(name) - base), s.range);
    s.shape_pen = PenState{};
}

}  // namespace

int convert_next_element(Session& s) {
    Decoder& d = s.decoder;
    if (read_element(d) == -1) return -1;
    const ElementRow* row = find_element(d.header.element_class, d.header.element_id);
    if (row != nullptr) {
        decode_parameters(d, row->layout);
        if (row->handler != nullptr) row->handler(s);
    }
    skip_rest_of_element(d);
    return 0;
}

ConversionOutcome convert_file(Session& s, const char* input_path, const DocumentTarget& target, uint16_t width,
                               uint16_t height) {
    reset_transform(s.transform, s.transform_stack);
    if (!open_metafile(s.decoder.reader, input_path)) return ConversionOutcome::not_opened;
    ConversionOutcome outcome = ConversionOutcome::not_a_metafile;
    if (starts_metafile(s, width, height)) {
        outcome = ConversionOutcome::finished;
        const char* name = nullptr;
        if (target.begin(target.context, s.writer, name)) {
            start_document(s, name);
            convert_elements(s);
            write_end_record(s.writer);
            target.end(target.context, close_writer(s.writer));
        }
    }
    close_metafile(s.decoder.reader);
    return outcome;
}

bool start_memory_conversion(Session& s, const uint8_t* data, size_t size, const char* document_name, FmtSink sink,
                             void* context) {
    reset_transform(s.transform, s.transform_stack);
    open_metafile_memory(s.decoder.reader, data, size);
    if (!starts_metafile(s, 4096, 4096)) {
        close_metafile(s.decoder.reader);
        return false;
    }
    open_writer(s.writer, sink, context);
    start_document(s, document_name);
    return true;
}

ConversionOutcome finish_memory_conversion(Session& s) {
    write_end_record(s.writer);
    const bool written = close_writer(s.writer);
    close_metafile(s.decoder.reader);
    return written ? ConversionOutcome::finished : ConversionOutcome::not_opened;
}

ConversionOutcome convert_memory(Session& s, const uint8_t* data, size_t size, const char* document_name,
                                 FmtSink sink, void* context) {
    if (!start_memory_conversion(s, data, size, document_name, sink, context)) return ConversionOutcome::not_a_metafile;
    convert_elements(s);
    return finish_memory_conversion(s);
}
