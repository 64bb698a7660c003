// The page's entry points: a metafile held in the module's memory converted as the command-line
// program converts a file of that name, with its documents, their pictures and the lines the
// program would print kept here until the page has taken them.
#include <emscripten.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "convert/conversion.h"
#include "convert/session.h"
#include "driver/messages.h"
#include "driver/run_settings.h"
#include "fmt/fmt_layout.h"
#include "fmt_document_reader.h"
#include "platform/path_names.h"
#include "svg_picture.h"

namespace {

// Documents larger than this get no picture with the conversion: the page asks for it on demand,
// since an image of millions of points is slow to show.
constexpr size_t kPreviewLimit = 8u << 20;

// How far the conversion has come, in parts of this many, told to the page at each new part.
constexpr uint32_t kProgressSteps = 1000;

struct WebDocument {
    std::string name;
    std::vector<uint8_t> bytes;
    std::string svg;  // empty when the document is too large for a preview
    uint32_t shapes = 0;
    uint32_t texts = 0;
};

struct WebRun {
    std::string input_name;
    std::string output_name;  // of the first document; later ones take "-2", "-3", ... before the extension
    std::vector<WebDocument> documents;
    std::string lines;  // what the program prints: each line begins with "1 " (output) or "2 " (errors)
    size_t input_size = 0;
    uint32_t progress_told = 0;
};

// The conversion's records are large and fixed: one set, as in the program.
Session session;
MessageTable messages;
WebRun run;
std::string rendered;  // a preview asked for on demand

EM_JS(void, tell_progress, (uint32_t part, uint32_t parts), {
    if (Module["onProgress"]) Module["onProgress"](part, parts);
});

void print_line(char stream, const std::string& text) {
    run.lines += stream;
    run.lines += ' ';
    run.lines += text;
    run.lines += '\n';
}

// "drawport: " + a message + its argument, as the program reports on the standard error.
void report(uint16_t index, const std::string& argument) {
    print_line('2', std::string(message(messages, msg_program_name)) + ": " + message(messages, index) + argument);
}

// The progress line: the input, blanks up to the thirteenth column of its base name, " -> ", the output.
void show_progress(const std::string& output) {
    constexpr size_t kProgressColumns = 13;
    const size_t n = std::strlen(base_name(run.input_name.c_str()));
    const std::string blanks(n < kProgressColumns ? kProgressColumns - n : 0, ' ');
    print_line('1', run.input_name + blanks + " -> " + output);
}

// The output's name for document `number`: the first as named, later ones with "-N" before the extension.
std::string document_name(uint32_t number) {
    if (number <= 1) return run.output_name;
    const char* name = run.output_name.c_str();
    const size_t stem = static_cast<size_t>(extension_of(name) - name);
    return run.output_name.substr(0, stem) + "-" + std::to_string(number) + run.output_name.substr(stem);
}

void tell_progress_now() {
    if (run.input_size == 0) return;
    const size_t done = memory_offset(session.decoder.reader);
    const uint64_t step = static_cast<uint64_t>(done) * kProgressSteps / run.input_size;
    if (step <= run.progress_told) return;
    run.progress_told = static_cast<uint32_t>(step);
    tell_progress(run.progress_told, kProgressSteps);
}

bool keep_bytes(void* context, const uint8_t* data, size_t size) {
    std::vector<uint8_t>& bytes = static_cast<WebDocument*>(context)->bytes;
    bytes.insert(bytes.end(), data, data + size);
    tell_progress_now();
    return true;
}

bool begin_document(void*, uint32_t number, FmtWriter& writer, const char*& name) {
    WebDocument& d = run.documents.emplace_back();
    d.name = document_name(number);
    show_progress(d.name);
    open_writer(writer, keep_bytes, &d);
    name = d.name.c_str();
    return true;
}

// Shape and text records of a document the converter wrote, by their frames.
void count_objects(WebDocument& d) {
    const std::vector<uint8_t>& b = d.bytes;
    size_t at = 0;
    while (b.size() - at >= sizeof(FmtRecordFrame)) {
        FmtRecordFrame frame;
        std::memcpy(&frame, b.data() + at, sizeof frame);
        const size_t body = at + sizeof frame;
        if (frame.type.get() == kFmtObject && b.size() - body >= sizeof(LeWord)) {
            LeWord kind;
            std::memcpy(kind.bytes, b.data() + body, sizeof kind.bytes);
            if (kind.get() == kFmtShape) ++d.shapes;
            if (kind.get() == kFmtText) ++d.texts;
        }
        if (b.size() - body < frame.length.get()) break;
        at = body + frame.length.get();
    }
}

std::string picture_of(const uint8_t* bytes, size_t size) { return svg_picture(read_fmt_document(bytes, size)); }

void end_document(void*, bool) {
    WebDocument& d = run.documents.back();
    count_objects(d);
    if (d.bytes.size() <= kPreviewLimit) d.svg = picture_of(d.bytes.data(), d.bytes.size());
}

bool has_output_extension(const char* name) {
    return same_text_ignoring_case(extension_of(name), message(messages, msg_output_extension));
}

// Document `i` of the last conversion; past the last one, an empty one.
const WebDocument& document_at(uint32_t i) {
    static const WebDocument kNone;
    return i < run.documents.size() ? run.documents[i] : kNone;
}

bool range_valid(const char* text, CellRange& range) { return is_range_argument(text) && parse_range(text, range) == 0; }

}  // namespace

extern "C" {

// 1 when the command line would take `text` as a valid range ("A1..H20"), else 0.
EMSCRIPTEN_KEEPALIVE int web_range_valid(const char* text) {
    CellRange range;
    return range_valid(text, range) ? 1 : 0;
}

// The range the program takes when none is given.
EMSCRIPTEN_KEEPALIVE const char* web_default_range() {
    if (messages.count == 0) load_builtin_messages(messages);
    return message(messages, msg_default_range);
}

// Converts the metafile `input_name` (a base name) with its graph in `range` (empty: the default)
// and gives the program's exit code for it: 0; 2, a file that is no metafile or ends inside one
// (its documents kept as far as it goes); 3, an invalid range (nothing converted).
EMSCRIPTEN_KEEPALIVE int web_convert(const uint8_t* data, size_t size, const char* input_name, const char* range) {
    load_builtin_messages(messages);
    run = WebRun{};
    run.input_name = input_name;
    const char* range_text = range[0] != 0 ? range : message(messages, msg_default_range);
    CellRange cells;
    if (!range_valid(range_text, cells)) {
        report(msg_invalid_range, range_text);
        return 3;
    }
    if (has_output_extension(input_name)) {
        report(msg_invalid_metafile, run.input_name);
        return 2;
    }
    run.output_name = run.input_name.substr(0, static_cast<size_t>(extension_of(input_name) - input_name)) +
                      message(messages, msg_output_extension);
    run.input_size = size;

    reset_session(session);
    session.range = cells;
    const DocumentTarget target{begin_document, end_document, nullptr, true};
    const ConversionOutcome outcome = convert_bytes(session, data, size, target);
    tell_progress(kProgressSteps, kProgressSteps);
    if (outcome == ConversionOutcome::finished) return 0;
    report(msg_invalid_metafile, run.input_name);
    return 2;
}

EMSCRIPTEN_KEEPALIVE const char* web_lines() { return run.lines.c_str(); }
EMSCRIPTEN_KEEPALIVE uint32_t web_document_count() { return static_cast<uint32_t>(run.documents.size()); }
EMSCRIPTEN_KEEPALIVE const char* web_document_name(uint32_t i) { return document_at(i).name.c_str(); }
EMSCRIPTEN_KEEPALIVE const uint8_t* web_document_bytes(uint32_t i) { return document_at(i).bytes.data(); }
EMSCRIPTEN_KEEPALIVE size_t web_document_size(uint32_t i) { return document_at(i).bytes.size(); }
EMSCRIPTEN_KEEPALIVE const char* web_document_svg(uint32_t i) { return document_at(i).svg.c_str(); }
EMSCRIPTEN_KEEPALIVE uint32_t web_document_shapes(uint32_t i) { return document_at(i).shapes; }
EMSCRIPTEN_KEEPALIVE uint32_t web_document_texts(uint32_t i) { return document_at(i).texts; }

// Lets go of the last conversion's documents once the page has copied them.
EMSCRIPTEN_KEEPALIVE void web_release() { run = WebRun{}; }

// The picture of a document, whatever its size (a preview asked for).
EMSCRIPTEN_KEEPALIVE const char* web_render(const uint8_t* bytes, size_t size) {
    rendered = picture_of(bytes, size);
    return rendered.c_str();
}
EMSCRIPTEN_KEEPALIVE void web_release_render() { std::string().swap(rendered); }

}  // extern "C"
