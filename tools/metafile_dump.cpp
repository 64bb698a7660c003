#include "metafile_dump.h"

#include "quoted_text.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "cgm/decoder.h"
#include "cgm/element_framing.h"
#include "cgm/element_layouts.h"
#include "cgm/element_state.h"
#include "cgm/parameter_format.h"
#include "cgm/parameters.h"
#include "cgm/picture_defaults.h"
#include "convert/element_table.h"

namespace {

constexpr uint16_t kPartitionChunk = 32766;  // the re-framed partitions' length
constexpr size_t kLineWidth = 100;
constexpr size_t kRawShown = 24;

// Three readers of the same bytes. `state` follows the decoder's state from element to element, as
// a conversion's decoder has it. `framer` frames each element before `state` takes it and keeps its
// parameter bytes. `values` decodes them again, under a copy of `state`'s precisions at that moment.
struct Dump {
    std::FILE* out = nullptr;
    const uint8_t* data = nullptr;
    size_t size = 0;
    std::unique_ptr<Decoder> framer;
    std::unique_ptr<Decoder> values;
    std::vector<uint8_t> parameters;
    std::vector<uint8_t> reframed;
    size_t elements_end = 0;  // where the last whole element header ended, or the next began
    bool cut_short = false;
    bool lost_step = false;
    unsigned long elements = 0;
    unsigned long unknown = 0;
    std::string indent;  // before each line: deeper for the contents of a defaults replacement
    bool contained = false;
};

std::string hex(const uint8_t* bytes, size_t n, size_t limit) {
    std::string text;
    char two[4];
    for (size_t i = 0; i < n && i < limit; ++i) {
        std::snprintf(two, sizeof two, "%s%02X", i ? " " : "", bytes[i]);
        text += two;
    }
    if (n > limit) text += " ...";
    return text;
}

// Values of one element, wrapped into indented lines.
class ValueLines {
public:
    explicit ValueLines(const std::string& indent) : indent_(indent + "    ") {}
    void add(const std::string& value) {
        if (!line_.empty() && line_.size() + 1 + value.size() > kLineWidth + indent_.size() - 4) flush();
        line_ += (line_.empty() ? indent_ : " ") + value;
    }
    void note(const std::string& text) {
        flush();
        text_ += indent_ + text + "\n";
    }
    void flush() {
        if (!line_.empty()) text_ += line_ + "\n";
        line_.clear();
    }
    const std::string& text() {
        flush();
        return text_;
    }

private:
    std::string indent_;
    std::string line_;
    std::string text_;
};

// The real's value for display, and the 16-bit integer the converter makes of it.
std::string real_text(Decoder& v, bool vdc) {
    RealValue r = read_real(v, vdc);
    long double value = std::ldexp(static_cast<long double>(r.mantissa), r.exponent - 32);
    char text[64];
    std::snprintf(text, sizeof text, "%s%.6Lg (%d)", r.negative ? "-" : "", value, real_to_short(v, r, vdc));
    return text;
}

std::string vdc_text(Decoder& v) {
    if (v.descriptor.vdc_type == 0) return std::to_string(read_vdc(v));
    return real_text(v, true);
}

// A value of several parts whose later parts lie past the element's end; the converter reads
// 0xFF for every missing byte, and so does the dump.
std::string past_end(Decoder& v) { return parameters_remain(v) ? "" : "past the end: "; }

std::string point_text(Decoder& v) {
    std::string x = vdc_text(v);
    std::string warning = past_end(v);
    return warning + "(" + x + ", " + vdc_text(v) + ")";
}

std::string direct_colour_text(Decoder& v) {
    std::string text = "rgb(", warning;
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && warning.empty()) warning = past_end(v);
        text += (i ? ", " : "") + std::to_string(read_unsigned(v, v.descriptor.colour_precision, 32));
    }
    return warning + text + ")";
}

std::string string_text(Decoder& v) {
    int16_t n = next_parameter_byte(v);
    if (n < 0) return "\"\" (length missing)";
    std::string note;
    if (n == 255) {
        uint32_t word = read_unsigned(v, 16, 16);
        if (word & 0x8000) note = " (continued)";
        n = static_cast<int16_t>(word & 0x7FFF);
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(n));
    uint16_t got = read_parameter_bytes(v, bytes.data(), static_cast<uint16_t>(n));
    if (got < bytes.size()) note += " (" + std::to_string(n - got) + " bytes missing)";
    bytes.resize(got);
    return quoted(bytes.data(), bytes.size()) + note;
}

std::string raw_rest(Decoder& v) {
    std::vector<uint8_t> rest;
    uint8_t block[4096];
    while (parameters_remain(v)) {
        uint16_t got = read_parameter_bytes(v, block, sizeof block);
        if (got == 0) break;
        rest.insert(rest.end(), block, block + got);
    }
    return std::to_string(rest.size()) + " bytes: " + hex(rest.data(), rest.size(), kRawShown);
}

// One letter's value, read from `values` as the converter's letters read it.
std::string letter_value(Decoder& v, char letter) {
    const DescriptorState& d = v.descriptor;
    const PictureState& p = v.picture;
    switch (letter) {
        case 'E':
        case 'I':
        case 'X': {
            int16_t value = 0;
            read_number_letter(v, letter, value);
            return std::to_string(value);
        }
        case 'C':  // colour indices are unsigned, as the converter reads them
        case 'U': return "index " + std::to_string(read_unsigned(v, d.colour_index_precision, 16));
        case 'D': return direct_colour_text(v);
        case 'O':
            return p.colour_selection_mode == 0 ? "index " + std::to_string(read_unsigned(v, d.colour_index_precision, 16))
                                                : direct_colour_text(v);
        case 'V': return vdc_text(v);
        case 'P': return point_text(v);
        case 'R': return real_text(v, false);
        case 'L': return p.line_width_mode == 0 ? vdc_text(v) : real_text(v, false);
        case 'M': return p.marker_size_mode == 0 ? vdc_text(v) : real_text(v, false);
        case 'W': return p.edge_width_mode == 0 ? vdc_text(v) : real_text(v, false);
        case 'S': return string_text(v);
        case 'K': return raw_rest(v);
        default: return {};
    }
}

// Walks the layout over the element's parameters in `values`. A repeat ends when the parameters
// do, or when a round reads nothing (precisions too small to take a byte).
void decode_values(Decoder& v, const char* layout, ValueLines& lines) {
    size_t mark = 0;
    size_t round_start = memory_offset(v.reader);
    for (size_t i = 0; layout[i] != '\0'; ++i) {
        char letter = layout[i];
        if (letter == '+') {
            mark = i + 1;
            round_start = memory_offset(v.reader);
            continue;
        }
        if (letter == '*') {
            size_t now = memory_offset(v.reader);
            if (!parameters_remain(v) || now == round_start) break;
            round_start = now;
            i = mark - 1;  // wraps for a mark of 0; the loop's increment lands on the mark
            continue;
        }
        if (!parameters_remain(v)) {
            lines.note("(the element ends here)");
            return;
        }
        lines.add(letter_value(v, letter));
    }
    if (parameters_remain(v)) lines.note("not read by the layout: " + raw_rest(v));
}

// The element's parameters as one stream of partitions of even length, for `values`.
void load_values(Dump& d, const Decoder& run) {
    Decoder& v = *d.values;
    d.reframed.clear();
    size_t total = d.parameters.size();
    size_t first = total < kPartitionChunk ? total : kPartitionChunk;
    d.reframed.insert(d.reframed.end(), d.parameters.begin(), d.parameters.begin() + static_cast<long>(first));
    for (size_t at = first; at < total;) {
        size_t n = total - at < kPartitionChunk ? total - at : kPartitionChunk;
        bool more = at + n < total;
        uint16_t word = static_cast<uint16_t>((more ? 0x8000 : 0) | n);
        d.reframed.push_back(static_cast<uint8_t>(word >> 8));
        d.reframed.push_back(static_cast<uint8_t>(word));
        d.reframed.insert(d.reframed.end(), d.parameters.begin() + static_cast<long>(at),
                          d.parameters.begin() + static_cast<long>(at + n));
        at += n;
    }
    open_metafile_memory(v.reader, d.reframed.data(), d.reframed.size());
    v.descriptor = run.descriptor;
    v.picture = run.picture;
    v.header = d.framer->header;
    v.header.partition_length = static_cast<uint16_t>(first);
    v.header.remaining = static_cast<uint16_t>(first);
    v.header.more_partitions = total > first;
    v.header.odd_length = (first & 1) != 0;
}

// Frames the next element with the library's framing, keeping its parameter bytes and counting
// the partitions that hold data; false when no whole header is left.
bool frame_element(Dump& d, unsigned& partitions, bool& long_form) {
    Decoder& f = *d.framer;
    ElementHeader& h = f.header;
    const size_t before = memory_offset(f.reader);
    d.elements_end = before;
    if (read_element(f) != 0) return false;
    long_form = memory_offset(f.reader) - before == 4;
    d.parameters.clear();
    partitions = 1;
    uint8_t block[4096];
    for (;;) {
        if (h.remaining > 0) {
            uint16_t wanted = h.remaining < sizeof block ? h.remaining : static_cast<uint16_t>(sizeof block);
            uint16_t got = read_parameter_bytes(f, block, wanted);
            d.parameters.insert(d.parameters.end(), block, block + got);
            if (got < wanted) {
                d.cut_short = true;
                break;
            }
            continue;
        }
        if (!h.more_partitions) break;
        // Each move reads one partition word (pads stand only at the element's end); empty
        // partitions are crossed in the same call, so the bytes it read count them.
        const size_t at = memory_offset(f.reader);
        bool more = parameters_remain(f);
        size_t moved = memory_offset(f.reader) - at;
        partitions += static_cast<unsigned>(moved / 2);
        if (!more) break;
    }
    if (skip_rest_of_element(f) != 0) d.cut_short = true;
    return true;
}

void show_extent(Dump& d, const Decoder& state) {
    const PictureState& p = state.picture;
    std::fprintf(d.out, "%s    -> vdc_extent (%d, %d) (%d, %d), vdc_shift %d, vdc_exponent %d\n", d.indent.c_str(), p.vdc_extent[0],
                 p.vdc_extent[1], p.vdc_extent[2], p.vdc_extent[3], p.vdc_shift, p.vdc_exponent);
}

enum : uint16_t { kPictureDescriptorClass = 2, kControlClass = 3, kAttributeClass = 5 };

// The classes whose elements act inside a defaults replacement; the others are read over.
bool acts_in_defaults(uint16_t cls) {
    return cls == kPictureDescriptorClass || cls == kControlClass || cls == kAttributeClass;
}

bool is_defaults_replacement(uint16_t cls, uint16_t id) { return cls == 1 && id == 12; }
bool is_vdc_extent(uint16_t cls, uint16_t id) { return cls == kPictureDescriptorClass && id == 6; }

void show_defaults_contents(Dump& d, const Decoder& state, const MetafileDefaults& defaults);

// Frames the next element with `framer` and shows it, decoded under the precisions that `state` has
// before it takes the element; the contents of a defaults replacement as elements, from `defaults`.
// False at the end of the file.
bool show_next_element(Dump& d, const Decoder& state, const MetafileDefaults& defaults) {
    unsigned partitions = 0;
    bool long_form = false;
    const size_t offset = memory_offset(d.framer->reader);
    if (!frame_element(d, partitions, long_form)) return false;
    ++d.elements;

    const ElementHeader& header = d.framer->header;
    const uint16_t cls = header.element_class, id = header.element_id;
    const ElementDescription* row = find_element(cls, id);
    const char* name = row != nullptr ? row->name : nullptr;
    std::string line = d.indent + (d.contained ? "@+" : "@") + std::to_string(offset) + " " + std::to_string(cls) + "/" + std::to_string(id) + " " +
                       (name != nullptr ? name : row != nullptr ? "(unnamed)" : "unknown element") + ", " +
                       std::to_string(d.parameters.size()) + " bytes";
    if (long_form) line += ", long form in " + std::to_string(partitions) + (partitions == 1 ? " partition" : " partitions");
    const bool stores = row != nullptr && row->layout.record != StateRecord::none;
    if (row == nullptr) {
        line += ", skipped";
        ++d.unknown;
    } else if (d.contained && !acts_in_defaults(cls)) {
        line += ", read over";
    } else if (!stores && element_handler(cls, id) == nullptr) {
        line += ", no effect";
    }
    line += "\n";
    std::fputs(line.c_str(), d.out);

    if (is_defaults_replacement(cls, id) && !d.contained) {
        show_defaults_contents(d, state, defaults);
        return true;
    }
    ValueLines lines(d.indent);
    const char* layout = row != nullptr && row->layout.format != nullptr ? row->layout.format : "K";
    load_values(d, state);
    if (!d.parameters.empty() || layout[0] != '\0') decode_values(*d.values, layout, lines);
    std::fputs(lines.text().c_str(), d.out);
    return true;
}

// Frames in the state's own decoder the element the dump has just shown, so that the state follows
// the file; false when it cannot. The dump has lost step when the two disagree.
bool follow_framed_element(Dump& d, Decoder& state) {
    if (read_element(state) != 0) {
        d.lost_step = true;
        return false;
    }
    const ElementHeader& framed = d.framer->header;
    const ElementHeader& followed = state.header;
    if (framed.element_class != followed.element_class || framed.element_id != followed.element_id)
        d.lost_step = true;
    return true;
}

// The contents of a METAFILE DEFAULTS REPLACEMENT (its first 64 KiB), listed as the file's elements
// are: framed from their first byte, each decoded under the precisions in force there, which the
// elements before it inside may set, from the state in force and the metafile's defaults, as the
// replacement starts from them. An element cut by the end of the contents ends them.
void show_defaults_contents(Dump& d, const Decoder& state, const MetafileDefaults& defaults) {
    const size_t size = d.parameters.size() < kDefaultsContentsSize ? d.parameters.size() : kDefaultsContentsSize;
    const std::vector<uint8_t> contents(d.parameters.begin(), d.parameters.begin() + static_cast<long>(size));
    Dump inner;
    inner.out = d.out;
    inner.data = contents.data();
    inner.size = size;
    inner.framer = std::make_unique<Decoder>();
    inner.values = std::make_unique<Decoder>();
    inner.indent = d.indent + "    ";
    inner.contained = true;
    auto within = std::make_unique<Decoder>();
    auto scratch = std::make_unique<MetafileDefaults>();  // classes 2, 3 and 5 leave it alone
    open_metafile_memory(inner.framer->reader, contents.data(), size);
    open_metafile_memory(within->reader, contents.data(), size);
    within->descriptor = state.descriptor;
    within->picture = defaults.picture;

    while (show_next_element(inner, *within, *scratch)) {
        if (!follow_framed_element(inner, *within)) break;
        const ElementHeader& followed = within->header;
        if (acts_in_defaults(followed.element_class)) follow_element_state(*within, *scratch);
        const bool whole = skip_rest_of_element(*within) == 0;
        const ElementHeader& framed = inner.framer->header;
        if (is_vdc_extent(framed.element_class, framed.element_id)) show_extent(inner, *within);
        if (!whole) break;
    }
    const char* in = inner.indent.c_str();
    if (inner.lost_step) std::fprintf(d.out, "%s(the dump lost step with the decoder's framing)\n", in);
    if (inner.elements == 0 && inner.elements_end >= size) std::fprintf(d.out, "%s(no elements)\n", in);
    if (inner.cut_short) std::fprintf(d.out, "%s(the contents end inside this element)\n", in);
    if (!inner.cut_short && inner.elements_end < size)
        std::fprintf(d.out, "%s(the last %zu bytes hold no whole element header)\n", in, size - inner.elements_end);
    if (d.parameters.size() > size)
        std::fprintf(d.out, "%s(%zu bytes past the first %u read over)\n", in, d.parameters.size() - size,
                     static_cast<unsigned>(kDefaultsContentsSize));
}

}  // namespace

namespace {

// The binary encoding that the reader gives for a clear-text metafile, whole.
std::vector<uint8_t> binary_twin(const uint8_t* data, size_t size) {
    auto reader = std::make_unique<MetafileReader>();
    open_metafile_memory(*reader, data, size);
    std::vector<uint8_t> twin;
    uint8_t block[32768];
    for (uint16_t got; (got = read_bytes(*reader, block, sizeof block)) > 0;) twin.insert(twin.end(), block, block + got);
    close_metafile(*reader);
    return twin;
}

}  // namespace

MetafileDumpResult dump_metafile(const uint8_t* data, size_t size, std::FILE* out) {
    std::vector<uint8_t> twin;
    if (is_clear_text_metafile(data, size)) {
        twin = binary_twin(data, size);
        std::fprintf(out, "clear text, shown as its binary encoding of %zu bytes\n", twin.size());
        data = twin.data();
        size = twin.size();
    }
    Dump d;
    d.out = out;
    d.data = data;
    d.size = size;
    d.framer = std::make_unique<Decoder>();
    d.values = std::make_unique<Decoder>();
    auto state = std::make_unique<Decoder>();
    auto defaults = std::make_unique<MetafileDefaults>();
    open_metafile_memory(d.framer->reader, data, size);
    open_metafile_memory(state->reader, data, size);

    // The first element is shown under the precisions of a fresh file, as a conversion reads it; it
    // must be BEGIN METAFILE. A metafile is open from its BEGIN METAFILE until an END METAFILE is read
    // to its last byte.
    bool metafile = false, inside = false;
    while (show_next_element(d, *state, *defaults)) {
        if (!follow_framed_element(d, *state)) break;
        const ElementHeader& followed = state->header;
        const bool delimiter = followed.element_class == 0;
        if (d.elements == 1) {
            metafile = delimiter && followed.element_id == 1;
            if (!metafile) break;
        }
        follow_element_state(*state, *defaults);
        const bool whole = skip_rest_of_element(*state) == 0;
        if (delimiter && followed.element_id == 1) inside = true;
        if (delimiter && followed.element_id == 2 && whole) inside = false;
        const ElementHeader& framed = d.framer->header;
        if (is_vdc_extent(framed.element_class, framed.element_id)) show_extent(d, *state);
    }
    const size_t end = d.elements_end;
    // A header cut short ends the dump before its element is shown.
    bool header_cut = metafile && end < size;
    if (d.lost_step) std::fprintf(out, "(the dump lost step with the decoder's framing)\n");
    std::fprintf(out, "%lu elements, %lu unknown and skipped", d.elements, d.unknown);
    if (d.cut_short) std::fprintf(out, "; the file ends inside the last element");
    if (header_cut) std::fprintf(out, "; the last %zu bytes hold no whole element header", size - end);
    // Whole elements up to the end, but the last metafile's END METAFILE never came.
    const bool unended = metafile && inside && !d.cut_short && !header_cut;
    if (unended) std::fprintf(out, "; the file ends before its END METAFILE");
    std::fprintf(out, "\n");
    if (!metafile) return MetafileDumpResult::not_a_metafile;
    if (unended) return MetafileDumpResult::unended;
    return d.cut_short || header_cut ? MetafileDumpResult::cut_short : MetafileDumpResult::complete;
}
