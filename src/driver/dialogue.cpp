#include "driver/dialogue.h"

#include <cerrno>
#include <cstring>

#include "driver/batch_run.h"

namespace {

constexpr int kCtrlC = 3;
constexpr int kEndOfInput = 256;

// A key belongs to a class when the class holds its character; the terminator counts, so the
// end of the input (code 256, character 0) is in every class and is first taken as quit.
bool in_class(const char* keys, int code) {
    char c = static_cast<char>(code & 0xFF);
    return c == '\0' || std::strchr(keys, c) != nullptr;
}

// The formatter; with `wait_at_page_break` off, "%?" only returns to the start of the line.
void format_text(FILE* stream, const char* format, const char* const* arguments, int argument_count,
                 bool wait_at_page_break) {
    int next = 0;
    for (const char* f = format; *f != '\0'; ++f) {
        if (*f != '%') {
            std::fputc(*f, stream);
            continue;
        }
        ++f;
        if (*f == '\0') break;  // a "%" at the very end ends the output
        if (*f == 's' || *f == 'c') {
            const char* argument = next < argument_count ? arguments[next] : nullptr;
            ++next;
            if (!argument) continue;
            if (*f == 's') std::fputs(argument, stream);
            else if (argument[0] != '\0') std::fputc(argument[0], stream);
        } else if (*f == '?') {
            // The page break of the long help: what was shown must be seen before the wait.
            if (wait_at_page_break) {
                std::fflush(stream);
                host_flush_output();
                host_read_key();
            }
            std::fputc('\r', stream);
        } else {
            std::fputc(*f, stream);
        }
    }
}

// Every usage line, entries 19 to the end of the table, with the program name as its argument.
void write_usage(BatchRun& run, FILE* stream, bool wait_at_page_break) {
    const char* arguments[] = {message(run.messages, msg_program_name)};
    for (uint16_t i = msg_usage_first; i < run.messages.count; ++i) {
        format_text(stream, message(run.messages, i), arguments, 1, wait_at_page_break);
        std::fputc('\n', stream);
    }
}

}  // namespace

void console_format(FILE* stream, const char* format, const char* const* arguments, int argument_count) {
    format_text(stream, format, arguments, argument_count, true);
}

void report(BatchRun& run, int exit_code, const char* message_text, const char* text) {
    report_because(run, exit_code, message_text, text, "");
}

void report_because(BatchRun& run, int exit_code, const char* message_text, const char* text, const char* reason) {
    const char* arguments[] = {message(run.messages, msg_program_name), message_text, text, reason};
    host_flush_output();
    console_format(stderr, reason[0] != '\0' ? "%s: %s%s (%s)\n" : "%s: %s%s\n", arguments, 4);
    if (exit_code != 0) host_exit(exit_code);
}

int confirm(BatchRun& run, const char* question, const char* name) {
    if (run.settings.yes_to_all) return 1;
    for (;;) {
        // The progress line of the file asked about must stand before the question, also when
        // the two streams go to different places.
        host_flush_output();
        const char* arguments[] = {name};
        console_format(stderr, question, arguments, 1);
        std::fflush(stderr);
        // Piped answers come as lines: their line ends are no keys.
        const bool skip_line_ends = !host_input_is_interactive();
        int key;
        do {
            key = host_read_key();
        } while (key > kEndOfInput || (skip_line_ends && (key == '\r' || key == '\n')));
        if (key == kCtrlC) {
            std::fputs("^C\n", stderr);
            host_exit(1);
        }
        if (key >= 'a' && key <= 'z') key -= 'a' - 'A';
        if (key >= 32 && key <= 255) std::fputc(key, stderr);
        std::fputc('\n', stderr);
        if (in_class(message(run.messages, msg_keys_quit), key)) return -1;
        if (in_class(message(run.messages, msg_keys_no), key)) return 0;
        if (in_class(message(run.messages, msg_keys_all), key)) {
            run.settings.yes_to_all = true;
            return 1;
        }
        if (in_class(message(run.messages, msg_keys_yes), key)) return 1;
    }
}

void print_usage(BatchRun& run) {
    write_usage(run, stderr, true);
    host_exit(9);
}

// Asked for, so it goes where the answer is expected and nobody is kept waiting at a page break.
void print_help(BatchRun& run) {
    write_usage(run, stdout, false);
    end_after_answer(run);
}

void end_after_answer(BatchRun& run) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const char* reason = std::ferror(stdout) && errno != 0 ? std::strerror(errno) : "";
        report_because(run, 7, message(run.messages, msg_error_writing), "standard output", reason);
    }
    host_exit(0);
}
