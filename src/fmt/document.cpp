#include "fmt/document.h"

#include <cstdio>
#include <cstring>

#include "cgm/decoder_state.h"
#include "cgm/metafile_reader.h"
#include "driver/dialogue.h"
#include "driver/messages.h"
#include "driver/paths.h"
#include "geometry/frame_transform.h"
#include "session.h"

namespace {

constexpr size_t kProgressColumns = 13;  // the input's base name and its blanks, then " -> "

// Fresh decoder state and frame size, then the first element, which must be BEGIN METAFILE.
bool starts_metafile(Session& s, uint16_t width, uint16_t height) {
    reset_descriptor_state(s);
    s.path.frame_max_x = static_cast<uint16_t>(width - 1);
    s.path.frame_max_y = static_cast<uint16_t>(height - 1);
    if (read_element(s) == -1) return false;
    return s.header.element_class == 0 && s.header.element_id == 1;
}

// Every element up to the end of the file; END METAFILE does not stop it.
void convert_elements(Session& s) {
    while (read_element(s) != -1) {
    }
}

// Header written whole, and the pen of a fresh document.
void start_document(Session& s, const char* output_path) {
    uint8_t header[kHeaderSize];
    build_header(s, output_path, header);
    write_block(s, header, kHeaderSize);
    s.pen = PenState{};
}

void write_end_record(Session& s) {
    write_word(s, 0x0001);
    write_word(s, 0);
}

void show_progress(const char* input_path, const char* output_path) {
    size_t n = std::strlen(base_name(input_path));
    char blanks[kProgressColumns + 1];
    size_t count = n < kProgressColumns ? kProgressColumns - n : 0;
    std::memset(blanks, ' ', count);
    blanks[count] = 0;
    const char* const arguments[3] = {input_path, blanks, output_path};
    console_format(stdout, "%s%s -> %s\n", arguments, 3);
    host_flush_output();  // before any question on the other stream
}

}  // namespace

int begin_document(Session& s, const char* input_path, const char* output_path) {
    FmtWriter& w = s.writer;
    show_progress(input_path, output_path);

    // A directory under the output's name can never be replaced: no question about it.
    if (output_path[0] != 0 && host_directory_exists(output_path)) {
        report(s, 0, message(s.messages, msg_cannot_open), output_path);
        return 1;
    }
    // Whatever exists under the name is asked about, even a file that cannot be read.
    if (host_path_exists(output_path)) {
        int answer = confirm(s, message(s.messages, msg_ask_overwrite), output_path);
        if (answer < 0) host_exit(1);
        if (answer == 0) return 1;
    }

    // The document goes to a temporary file beside the output and replaces it only once complete.
    size_t length = std::strlen(output_path);
    int handle = length < kMaxPath ? host_create_temp_beside(output_path, w.temp_path, kMaxPath) : -1;
    if (handle < 0) {
        report(s, 0, message(s.messages, msg_cannot_open), output_path);
        return 1;
    }
    if (!header_template_is_sound()) {
        host_close(handle);
        host_remove(w.temp_path);
        report(s, 6, message(s.messages, msg_internal_error), "");
        return 1;
    }
    std::memcpy(w.output_path, output_path, length + 1);
    w.handle = handle;
    open_writer(s, write_to_handle, &w.handle);
    start_document(s, output_path);
    return 0;
}

void end_document(Session& s) {
    FmtWriter& w = s.writer;
    if (!w.open) return;
    write_end_record(s);
    bool written = close_writer(s);
    bool closed = host_close_checked(w.handle);
    w.handle = -1;
    if (!written || !closed) {
        host_remove(w.temp_path);  // a previous output stays as it was
        report(s, 7, message(s.messages, msg_error_writing), w.output_path);
        return;
    }
    if (!host_rename_over(w.temp_path, w.output_path)) {
        host_remove(w.temp_path);
        report(s, 0, message(s.messages, msg_cannot_open), w.output_path);
    }
}

ConversionOutcome convert_file(Session& s, const char* input_path, const char* output_path, uint16_t width,
                               uint16_t height) {
    reset_transform(s);
    if (!open_metafile(s, input_path)) return ConversionOutcome::not_opened;
    ConversionOutcome outcome = ConversionOutcome::not_a_metafile;
    if (starts_metafile(s, width, height)) {
        outcome = ConversionOutcome::finished;
        if (begin_document(s, input_path, output_path) == 0) {
            convert_elements(s);
            end_document(s);
        }
    }
    close_metafile(s);
    return outcome;
}

ConversionOutcome convert_memory(Session& s, const uint8_t* data, size_t size, const char* output_name, FmtSink sink,
                                 void* context) {
    reset_transform(s);
    if (!open_metafile_memory(s, data, size)) return ConversionOutcome::not_opened;
    ConversionOutcome outcome = ConversionOutcome::not_a_metafile;
    if (starts_metafile(s, 4096, 4096)) {
        if (!header_template_is_sound()) report(s, 6, message(s.messages, msg_internal_error), "");
        open_writer(s, sink, context);
        start_document(s, output_name);
        convert_elements(s);
        write_end_record(s);
        outcome = close_writer(s) ? ConversionOutcome::finished : ConversionOutcome::not_opened;
    }
    close_metafile(s);
    return outcome;
}
