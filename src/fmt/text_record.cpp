#include "fmt/text_record.h"

#include <cstring>

#include "fmt/fmt_layout.h"
#include "fmt/fmt_writer.h"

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

void write_text_object(FmtWriter& w, const TextPlacement& placement, int16_t font, int16_t x, int16_t y,
                       int16_t colour, int16_t alignment, const uint8_t* text) {
    size_t t = std::strlen(reinterpret_cast<const char*>(text));
    if (t > kMaxTextBytes) t = kMaxTextBytes;

    FmtTextRecord head = kTextRecordTemplate;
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

    // The whole record at once where the buffer has room for it, else through the writer's blocks.
    const uint32_t total = static_cast<uint32_t>(sizeof head + t + 1);
    if (uint8_t* at = writer_space(w, total)) {
        std::memcpy(at, &head, sizeof head);
        std::memcpy(at + sizeof head, text, t);
        at[sizeof head + t] = 0;
        commit_space(w, total);
        return;
    }
    write_block(w, &head, sizeof head);
    write_block(w, text, t);
    write_byte(w, 0);
}
