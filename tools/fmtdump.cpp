// fmtdump FILE.FMT: every record of an FMT graph document as text, one block per record.
#include <cstdio>
#include <string>

#include "file_bytes.h"
#include "quoted_text.h"
#include "fmt_document_reader.h"
#include "graph_codes.h"
#include "tool_usage.h"

namespace {

std::string pair(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

std::string matrix_text(const int32_t m[4]) {
    std::string out;
    for (int i = 0; i < 4; ++i) out += (i ? " " : "") + fixed_decimal(m[i]);
    return out;
}

// In 16.16 form 0x10000 is 1.0, so this matches 1 0 0 1 exactly, with no tolerance.
bool is_identity(const int32_t m[4]) { return m[0] == 0x10000 && m[1] == 0 && m[2] == 0 && m[3] == 0x10000; }

// Each byte brings its own leading space, so callers append the result straight after a colon.
// With a limit of 16, 20 bytes give 16 values and then " ...".
std::string hex_bytes(const std::vector<uint8_t>& data, size_t limit) {
    std::string out;
    char hex[4];
    for (size_t i = 0; i < data.size() && i < limit; ++i) {
        std::snprintf(hex, sizeof hex, " %02X", data[i]);
        out += hex;
    }
    if (data.size() > limit) out += " ...";
    return out;
}

std::string code_and_name(int code, const std::string& name) { return std::to_string(code) + " " + name; }

// Only a shape's outline byte and fill word have a value that means "none".
std::string colour_or_none(int code, int none, const char* none_text) {
    // The none value is tested before the name lookup, which would turn 255 into "colour 255".
    return code == none ? std::string("none (") + none_text + ")" : code_and_name(code, colour_name(code));
}

void dump_shape(std::string& out, const FmtShape& s) {
    out += "  outline " + colour_or_none(s.outline, kNoOutline, "0xFF") + ", fill " +
           colour_or_none(s.fill, kNoFill, "0xFFFF") + "\n";
    out += "  line style " + code_and_name(s.line_style, line_style_name(s.line_style)) + ", width " +
           std::to_string(s.line_width) + "\n";
    // An identity matrix is left out for shapes; dump_text prints the matrix in either case.
    if (!is_identity(s.matrix)) out += "  matrix " + matrix_text(s.matrix) + "\n";
    out += "  centre " + pair(s.centre_x, s.centre_y) + "\n";
    out += "  " + std::to_string(s.relative.size()) + " points, relative -> absolute\n";
    for (const FmtPoint& p : s.relative) {
        // Shows the stored offset beside the position it leads to, including any 16-bit wrap.
        FmtPoint a = absolute_point(s, p);
        out += "    " + pair(p.x, p.y) + " -> " + pair(a.x, a.y) + "\n";
    }
}

void dump_text(std::string& out, const FmtText& t) {
    out += "  matrix " + matrix_text(t.matrix) + "\n";
    out += "  anchor " + pair(t.anchor_x, t.anchor_y) + "\n";
    std::string font = std::to_string(t.font);
    // font_points returns 0 for a number outside its table; the font then appears as the bare
    // number.
    if (font_points(t.font) != 0) font += " (" + std::to_string(font_points(t.font)) + " points)";
    out += "  colour " + code_and_name(t.colour, colour_name(t.colour)) + ", font " + font + ", alignment " +
           code_and_name(t.alignment, alignment_name(t.alignment)) + "\n";
    out += "  text " + quoted(t.text) + "\n";
}

// Appends one block to out, headed by the record's offset. It relies on read_body having filled
// the member that belongs to r.kind.
void dump_record(std::string& out, const FmtRecordEntry& r) {
    std::string at = "@" + std::to_string(r.offset) + " ";
    std::string length = ", length " + std::to_string(r.length);
    switch (r.kind) {
        case FmtRecordKind::opening:
            out += at + "opening record" + length + ":" + hex_bytes(r.data, 16) + "\n";
            break;
        case FmtRecordKind::placement: {
            // The order is first column, first row, last column, last row, so each cell takes a
            // neighbouring pair: 0, 0, 7, 19 prints as A1..H20, while the columns and rows in
            // brackets stay 0-based.
            const uint16_t* g = r.placement.range;
            out += at + "graph placement" + length + "\n";
            out += "  graph name " + quoted(r.placement.graph_name) + "\n";
            out += "  range " + cell_name(g[0], g[1]) + ".." + cell_name(g[2], g[3]) + " (columns " +
                   std::to_string(g[0]) + ".." + std::to_string(g[2]) + ", rows " + std::to_string(g[1]) + ".." +
                   std::to_string(g[3]) + ")\n";
            break;
        }
        case FmtRecordKind::graph_values: {
            out += at + "graph values" + length + ":";
            // Reads little-endian words: 2C 01 prints as 300. The i + 1 test leaves out an odd
            // last byte, which has no partner.
            for (size_t i = 0; i + 1 < r.data.size(); i += 2)
                out += " " + std::to_string(r.data[i] | r.data[i + 1] << 8);
            out += "\n";
            break;
        }
        case FmtRecordKind::shape:
            out += at + "shape" + length + "\n";
            dump_shape(out, r.shape);
            break;
        case FmtRecordKind::text:
            out += at + "text" + length + "\n";
            dump_text(out, r.text);
            break;
        case FmtRecordKind::other_object:
            // The data still includes the object kind, so the hex begins with its two bytes.
            out += at + "object of kind " + std::to_string(r.object_kind) + length + ":" + hex_bytes(r.data, 32) + "\n";
            break;
        case FmtRecordKind::end:
            // No length is given, as read_body accepts an end record only when it is empty.
            out += at + "end record\n";
            break;
        case FmtRecordKind::other: {
            // Type is 16 bits wide, so "0x" with four digits and the NUL takes 7 of the 8 bytes.
            char type[8];
            std::snprintf(type, sizeof type, "0x%04X", r.type);
            out += at + "record of type " + type + length + ":" + hex_bytes(r.data, 32) + "\n";
            break;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    ByteVector bytes;
    // A result of zero or more is the exit status and ends the program here; a negative one means
    // the dump goes ahead.
    const int code = take_one_file(argc, argv, "fmtdump", "Usage: fmtdump FILE.FMT\n", bytes);
    if (code >= 0) return code;
    FmtDocument doc = read_fmt_document(bytes.data(), bytes.size());
    std::string out;
    // The records ahead of any damage are printed first, so a damaged document still gives a
    // partial dump, closed by a line saying where reading stopped.
    for (const FmtRecordEntry& r : doc.records) dump_record(out, r);
    if (doc.damaged) out += "@" + std::to_string(doc.damage_offset) + " damaged: " + doc.damage + "\n";
    bool written = std::fwrite(out.data(), 1, out.size(), stdout) == out.size();
    // Output is buffered, so a failed write may show only at the flush. The flush stands first in
    // the condition so that it runs even after a short fwrite.
    if (std::fflush(stdout) != 0 || !written) {
        std::fprintf(stderr, "fmtdump: Error writing the dump\n");
        return 2;
    }
    // Status 1 is for damage and 2 for a failed write; the write is tested first, so it wins when
    // both happen.
    if (doc.damaged) {
        std::fprintf(stderr, "fmtdump: %s: damaged record at offset %zu: %s\n", argv[1], doc.damage_offset,
                     doc.damage.c_str());
        return 1;
    }
    return 0;
}
