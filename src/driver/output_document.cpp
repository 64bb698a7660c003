#include "driver/output_document.h"

#include <cstdio>
#include <cstring>

#include "driver/batch_run.h"
#include "driver/dialogue.h"
#include "platform/path_names.h"

namespace {

constexpr size_t kProgressColumns = 13;  // the input's base name and its blanks, then " -> "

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

// The first failure's reason is kept: later writes of the document are dropped.
bool write_to_handle(void* context, const uint8_t* data, size_t size) {
    OutputDocument& d = *static_cast<OutputDocument*>(context);
    if (host_write_all(d.handle, data, size)) return true;
    copy_reason(d.reason, host_error_text());
    return false;
}

// A file that this run has written is never replaced by a later document of the run: two inputs
// of one name, or an input named like a further picture's document of an earlier one, would
// otherwise lose a drawing without a word.
bool written_earlier(const BatchRun& run, const char* output_path) {
    FileIdentity identity;
    return host_path_identity(output_path, identity) && was_written(run.written, identity);
}

// The output's name for document `number`: the first as the run named it, each later one with
// "-2", "-3", ... before its extension. False when that does not fit.
bool name_document(const char* output_path, uint32_t number, char* name, size_t capacity) {
    if (number <= 1) return std::snprintf(name, capacity, "%s", output_path) < static_cast<int>(capacity);
    const char* extension = extension_of(output_path);
    const int stem = static_cast<int>(extension - output_path);
    const int n = std::snprintf(name, capacity, "%.*s-%lu%s", stem, output_path, static_cast<unsigned long>(number),
                                extension);
    return n >= 0 && n < static_cast<int>(capacity);
}

bool begin_on_disk(void* context, uint32_t number, FmtWriter& writer, const char*& name) {
    BatchRun& run = *static_cast<BatchRun*>(context);
    OutputDocument& d = run.document;
    char output_path[kMaxPath];
    if (!name_document(run.settings.output_path, number, output_path, sizeof output_path)) {
        report_cannot_open(run, run.settings.output_path);
        return false;
    }
    show_progress(run.settings.input_path, output_path);

    // A directory under the output's name can never be replaced: no question about it.
    if (output_path[0] != 0 && host_directory_exists(output_path)) {
        report_cannot_open(run, output_path);
        return false;
    }
    // Whatever exists under the name is asked about, even a file that cannot be read.
    d.replacing = host_path_exists(output_path);
    if (d.replacing && written_earlier(run, output_path)) {
        report_cannot_open(run, output_path, "written earlier in this run");
        return false;
    }
    if (d.replacing) {
        int answer = confirm(run, message(run.messages, msg_ask_overwrite), output_path);
        if (answer < 0) host_exit(1);
        if (answer == 0) return false;
    }

    size_t length = std::strlen(output_path);
    int handle = length < kMaxPath ? host_create_temp_beside(output_path, d.temp_path, kMaxPath) : -1;
    if (handle < 0) {
        report_cannot_open(run, output_path, length < kMaxPath ? host_error_text() : "");
        return false;
    }
    std::memcpy(d.output_path, output_path, length + 1);
    d.handle = handle;
    d.reason[0] = '\0';
    open_writer(writer, write_to_handle, &d);
    name = d.output_path;
    return true;
}

void end_on_disk(void* context, bool written) {
    BatchRun& run = *static_cast<BatchRun*>(context);
    OutputDocument& d = run.document;
    FileIdentity identity;
    const bool identified = host_handle_identity(d.handle, identity);
    // Only a replacement waits for the disk: the earlier document must not give way to one that
    // a power cut could still empty. New documents keep the batch's speed.
    if (written && d.replacing && !host_flush_to_disk(d.handle)) {
        copy_reason(d.reason, host_error_text());
        written = false;
    }
    const bool closed = host_close_checked(d.handle);
    if (written && !closed) copy_reason(d.reason, host_error_text());
    d.handle = -1;
    if (!written || !closed) {
        host_remove(d.temp_path);  // a previous output stays as it was
        report_because(run, 7, message(run.messages, msg_error_writing), d.output_path, d.reason);
        return;
    }
    if (!host_rename_over(d.temp_path, d.output_path, d.replacing)) {
        char reason[kReasonSize];
        copy_reason(reason, host_error_text());
        host_remove(d.temp_path);
        report_cannot_open(run, d.output_path, reason);
        return;
    }
    if (identified) remember_document(run.written, identity);
}

}  // namespace

void report_cannot_open(BatchRun& run, const char* output_path, const char* reason) {
    report_because(run, 0, message(run.messages, msg_cannot_open), output_path, reason);
    run.settings.run_status = 7;
}

void copy_reason(char (&reason)[kReasonSize], const char* text) {
    std::snprintf(reason, sizeof reason, "%s", text);
}

DocumentTarget document_on_disk(BatchRun& run) { return DocumentTarget{begin_on_disk, end_on_disk, &run, true}; }
