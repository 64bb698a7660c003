#include "driver/batch.h"

#include <cstdio>
#include <cstring>

#include "convert/conversion.h"
#include "driver/batch_run.h"
#include "driver/dialogue.h"
#include "driver/messages.h"
#include "driver/output_document.h"
#include "driver/strings_section.h"
#include "platform/host.h"
#include "platform/path_names.h"

namespace {

constexpr const char* kFallbackRange = "A1..H20";
constexpr size_t kLongestFoundName = 256;  // a directory entry's name, terminator included

// Copies when the text fits, terminator included; nothing is ever cut.
bool copy_text(char* destination, size_t capacity, const char* text) {
    size_t length = std::strlen(text);
    if (length >= capacity) return false;
    std::memcpy(destination, text, length + 1);
    return true;
}

bool append_text(char* destination, size_t capacity, const char* text) {
    size_t length = std::strlen(destination);
    return copy_text(destination + length, capacity - length, text);
}

// "-", "-f", "-ff": each letter behind the "-" must be a lower-case "f".
void take_switch(BatchRun& run, const char* argument) {
    for (const char* c = argument + 1; *c != '\0'; ++c) {
        if (*c != 'f') print_usage(run);
        run.settings.yes_to_all = true;
    }
}

// "--charset=NAME": the encoding of the strings that a metafile does not declare.
struct CharsetName {
    const char* name;
    UndeclaredText encoding;
};
constexpr CharsetName kCharsets[] = {
    {"cp437", UndeclaredText::cp437},
    {"latin1", UndeclaredText::latin1},
    {"cp1252", UndeclaredText::cp1252},
};
constexpr char kCharsetOption[] = "--charset=";

// "--help" (or "-h" alone) and "--version" are taken as whole arguments where they stand: what
// comes before them has already acted, what follows is never looked at. Gives true for an option
// taken here; false leaves the argument to the switch letters.
bool take_long_option(BatchRun& run, const char* argument) {
    if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) print_help(run);
    if (std::strcmp(argument, "--version") == 0) {
        std::fputs("drawport " DRAWPORT_VERSION "\n", stdout);
        end_after_answer(run);
    }
    if (std::strncmp(argument, kCharsetOption, sizeof kCharsetOption - 1) == 0) {
        const char* name = argument + sizeof kCharsetOption - 1;
        for (const CharsetName& c : kCharsets) {
            if (std::strcmp(name, c.name) == 0) {
                run.conversion.undeclared_text = c.encoding;
                return true;
            }
        }
        print_usage(run);
    }
    return false;
}

// Letters, then digits, and nothing else up to `end`.
bool is_cell(const char* begin, const char* end) {
    const char* c = begin;
    while (c < end && ((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z'))) ++c;
    if (c == begin || c == end) return false;
    while (c < end && *c >= '0' && *c <= '9') ++c;
    return c == end;
}

// "A1..H20" as the range is written here, or "A1:H20" as spreadsheets write it: two cells and
// nothing else around the ":".
bool is_range(const char* argument) {
    if (is_range_argument(argument)) return true;
    const char* colon = std::strchr(argument, ':');
    return colon != nullptr && is_cell(argument, colon) && is_cell(colon + 1, colon + std::strlen(colon));
}

bool has_output_extension(const BatchRun& run, const char* path) {
    return same_text_ignoring_case(extension_of(path), message(run.messages, msg_output_extension));
}

// The last of several names: an output file, an output directory, or one more input.
// Gives true when it was taken as an output.
bool take_output(BatchRun& run, const char* candidate, int name_count, char** names) {
    RunSettings& r = run.settings;
    if (has_wildcards(candidate)) return false;  // a pattern names inputs, never an output
    if (std::strlen(candidate) >= kMaxPath) report(run, 4, message(run.messages, msg_invalid_output), candidate);
    if (has_output_extension(run, candidate) && !host_directory_exists(candidate)) {
        if (name_count != 2 || has_wildcards(names[0]))
            report(run, 4, message(run.messages, msg_invalid_output), candidate);
        copy_text(r.output_file, sizeof r.output_file, candidate);
        r.has_output_file = true;
        return true;
    }
    if (base_name(candidate)[0] == '\0' || host_directory_exists(candidate) ||
        !expand_files(run, candidate, message(run.messages, msg_default_extension), nullptr, nullptr)) {
        copy_text(r.output_directory, sizeof r.output_directory, candidate);
        r.has_output_directory = true;
        ensure_directory(run, r.output_directory);
        return true;
    }
    return false;
}

}  // namespace

int expand_files(BatchRun& run, const char* pattern, const char* default_extension, FoundCallback on_found,
                 MissingCallback on_missing) {
    // The directory part as typed, then room for any name the directory can hold; a path that
    // ends up beyond the host's limit is refused by the callback, not cut here.
    char buffer[kMaxPath + kLongestFoundName];
    bool fits = copy_text(buffer, kMaxPath, pattern);
    if (fits && default_extension && *extension_of(buffer) == '\0')
        fits = append_text(buffer, kMaxPath, default_extension);
    if (!fits) {
        if (on_missing) on_missing(run, pattern);
        return 0;
    }
    char* base = const_cast<char*>(base_name(buffer));
    size_t room = sizeof buffer - static_cast<size_t>(base - buffer);

    FindRecord record;  // this call's own search, so that a callback may search again
    const char* name = nullptr;
    if (!host_find_first(buffer, record, name)) {
        if (on_missing) on_missing(run, buffer);
        return 0;
    }
    if (!on_found) return 1;
    // A pattern's matches with the output extension are the program's own documents, passed over
    // without a word; named one by one, such a file is refused as an input.
    const bool pattern_has_wildcards = has_wildcards(base);
    do {
        if (name[0] == '.') continue;
        if (pattern_has_wildcards && has_output_extension(run, name)) continue;
        if (!copy_text(base, room, name)) continue;  // longer than any name the host can give
        on_found(run, buffer);
    } while (host_find_next(record, name));
    return 1;
}

void process_input(BatchRun& run, const char* path) {
    RunSettings& r = run.settings;
    if (!copy_text(r.input_path, sizeof r.input_path, path)) {
        report(run, 0, message(run.messages, msg_file_not_found), path);
        r.run_status = 1;
        return;
    }
    if (has_output_extension(run, r.input_path)) {
        report(run, 0, message(run.messages, msg_invalid_metafile), r.input_path);
        r.run_status = 2;
        return;
    }

    // Built with room to spare, so that a path beyond the host's limit can still be shown whole.
    const char* extension = message(run.messages, msg_output_extension);
    char built[2 * kMaxPath + kSectionWindow + 2];
    if (r.has_output_file) {
        copy_text(built, sizeof built, r.output_file);
    } else {
        if (r.has_output_directory) {
            copy_text(built, sizeof built, r.output_directory);
            append_separator(built, sizeof built, host_separator());
            append_text(built, sizeof built, base_name(r.input_path));
        } else {
            copy_text(built, sizeof built, r.input_path);
        }
        *const_cast<char*>(extension_of(built)) = '\0';
        append_text(built, sizeof built, extension);
    }
    if (!copy_text(r.output_path, sizeof r.output_path, built)) {
        report_cannot_open(run, built);
        return;
    }

    run.conversion.range = r.range;
    switch (convert_file(run.conversion, r.input_path, document_on_disk(run))) {
    case ConversionOutcome::not_opened:
        // Found by the search, but gone since or not to be read.
        if (host_error_is_missing())
            report(run, 0, message(run.messages, msg_file_not_found), r.input_path);
        else
            report_because(run, 0, message(run.messages, msg_cannot_open), r.input_path, host_error_text());
        r.run_status = 1;
        break;
    case ConversionOutcome::not_a_metafile:
    case ConversionOutcome::cut_short:  // after its document, as far as it goes
        report(run, 0, message(run.messages, msg_invalid_metafile), r.input_path);
        r.run_status = 2;
        break;
    case ConversionOutcome::finished:
        break;
    }
}

void report_missing_input(BatchRun& run, const char* pattern) {
    report(run, 0, message(run.messages, msg_file_not_found), pattern);
    run.settings.run_status = 1;
}

// A lone separator, or a drive's root ("C:\\") on Windows, cannot be created.
void ensure_directory(BatchRun& run, char* path) {
    if (host_directory_exists(path)) return;
    size_t length = std::strlen(path);
    if (length > 0 && is_directory_separator(path[length - 1]) && path[length - 1] != ':') {
        if (length == 1 || (kDrivesAreDirectories && path[length - 2] == ':'))
            report(run, 4, message(run.messages, msg_invalid_output), path);
        path[length - 1] = '\0';
    }
    if (confirm(run, message(run.messages, msg_ask_create_directory), path) != 1) host_exit(1);
    if (!host_make_directory(path))
        report_because(run, 5, message(run.messages, msg_cannot_create_directory), path, host_error_text());
}


int run_program(BatchRun& run, int argc, char** argv) {
    reset_batch_run(run);
    char executable[kMaxPath];
    if (host_own_executable(executable, sizeof executable)) load_strings_section(run.messages, executable);
    // A section's default range that does not parse leaves the built-in one in force.
    if (parse_range(message(run.messages, msg_default_range), run.settings.range) != 0)
        parse_range(kFallbackRange, run.settings.range);

    // Names stay in argv, in their order; switches and ranges are taken out.
    char** names = argv + 1;
    int name_count = 0;
    for (int i = 1; i < argc; ++i) {
        char* argument = argv[i];
        if (argument[0] == '-') {
            if (!take_long_option(run, argument)) take_switch(run, argument);
        } else if (is_range(argument)) {
            if (parse_range(argument, run.settings.range) != 0)
                report(run, 3, message(run.messages, msg_invalid_range), argument);
        } else {
            names[name_count++] = argument;
        }
    }
    if (name_count == 0) print_usage(run);
    if (name_count >= 2 && take_output(run, names[name_count - 1], name_count, names)) --name_count;

    for (int i = 0; i < name_count; ++i)
        expand_files(run, names[i], message(run.messages, msg_default_extension), process_input, report_missing_input);
    host_flush_output();
    return run.settings.run_status;
}
