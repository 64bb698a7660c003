#include "fmt/text_record.h"

#include <cstring>
#include <new>

#include "fmt/fmt_layout.h"
#include "fmt/fmt_writer.h"
#include "platform/byte_copy.h"

namespace {

// The length word counts the fixed fields besides the text; a longer text is cut so that it fits.
constexpr size_t kMaxTextBytes = 0xFFFF - kFmtTextFixedLength;

// The fields that every text record has alike.
constexpr FmtTextRecord text_record_template() {
    FmtTextRecord head{};
    head.frame.type.set(kFmtObject);
    head.object.kind.set(kFmtText);
    head.object.form[0] = 4;
    head.object.form[1] = 6;
    head.object.outline_colour = kFmtNoOutline;
    head.object.fill.set(kFmtNoFill);
    return head;
}

constexpr FmtTextRecord kTextRecordTemplate = text_record_template();

}  // namespace

namespace {

// The fields of one text, into a record that holds the template's.
void fill_text_record(FmtTextRecord& head, size_t t, const TextPlacement& placement, int16_t font, int16_t x,
                      int16_t y, int16_t colour, int16_t alignment) {
    head.frame.length.set(static_cast<uint16_t>(kFmtTextFixedLength + t));
    head.object.matrix[0].set(static_cast<uint32_t>(placement.m0));
    head.object.matrix[1].set(static_cast<uint32_t>(placement.m1));
    head.object.matrix[2].set(static_cast<uint32_t>(placement.m2));
    head.object.matrix[3].set(static_cast<uint32_t>(placement.m3));
    head.object.x.set(static_cast<uint16_t>(x));
    head.object.y.set(static_cast<uint16_t>(y));
    head.object.text_colour = static_cast<uint8_t>(colour);
    head.font = static_cast<uint8_t>(font);
    head.alignment = static_cast<uint8_t>(alignment);
}

}  // namespace

void write_text_object(FmtWriter& w, const TextPlacement& placement, int16_t font, int16_t x, int16_t y,
                       int16_t colour, int16_t alignment, const uint8_t* text) {
    write_text_of_length(w, placement, font, x, y, colour, alignment, text,
                         std::strlen(reinterpret_cast<const char*>(text)));
}

void write_text_of_length(FmtWriter& w, const TextPlacement& placement, int16_t font, int16_t x, int16_t y,
                          int16_t colour, int16_t alignment, const uint8_t* text, size_t length) {
    const size_t t = length < kMaxTextBytes ? length : kMaxTextBytes;

    // The whole record at once where the buffer has room for it, its fields written in place: a
    // record built aside and then copied would be read back, in wide loads, right after its narrow
    // stores, which the processor cannot forward. Else through the writer's blocks.
    const uint32_t total = static_cast<uint32_t>(sizeof(FmtTextRecord) + t + 1);
    if (uint8_t* at = writer_space(w, total)) {
        std::memcpy(at, &kTextRecordTemplate, sizeof(FmtTextRecord));
        fill_text_record(*std::launder(reinterpret_cast<FmtTextRecord*>(at)), t, placement, font, x, y, colour,
                         alignment);
        copy_bytes(at + sizeof(FmtTextRecord), text, t);
        at[sizeof(FmtTextRecord) + t] = 0;
        commit_space(w, total);
        return;
    }
    FmtTextRecord head = kTextRecordTemplate;
    fill_text_record(head, t, placement, font, x, y, colour, alignment);
    write_block(w, &head, sizeof head);
    write_block(w, text, t);
    write_byte(w, 0);
}
