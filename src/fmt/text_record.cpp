#include "fmt/text_record.h"

#include "fmt/fmt_writer.h"
#include "geometry/frame_transform.h"
#include "session.h"

namespace {

constexpr uint16_t kObjectRecordType = 0xBF;
constexpr uint16_t kTextKind = 7;
constexpr size_t kTextFixedSize = 56;
// The length word counts 53 bytes besides the text; a longer text is cut so that it still fits.
constexpr size_t kMaxTextBytes = 0xFFFF - 53;

int16_t integer_part(Fixed v) { return static_cast<int16_t>(static_cast<uint32_t>(v) >> 16); }

}  // namespace

void reset_text_placement(Session& s) { s.text_placement = TextPlacement{}; }

void set_text_placement(Session& s, Fixed m0, Fixed m1, Fixed m2, Fixed m3, Fixed x, Fixed y) {
    s.text_placement = TextPlacement{m0, m1, m2, m3, x, y};
}

void write_text_object(Session& s, int16_t font, int16_t anchor_x, int16_t anchor_y, int16_t colour,
                       int16_t alignment, const uint8_t* text) {
    size_t t = 0;
    while (t < kMaxTextBytes && text[t] != 0) ++t;

    const TextPlacement& p = s.text_placement;
    int16_t x = anchor_x, y = anchor_y;
    if (x == 0 && y == 0) {
        x = integer_part(p.x);
        y = integer_part(p.y);
    }
    map_point(s, x, y);

    uint8_t head[kTextFixedSize] = {};
    put_word(head + 0, kObjectRecordType);
    put_word(head + 2, static_cast<uint16_t>(53 + t));
    put_word(head + 4, kTextKind);
    put_long(head + 6, static_cast<uint32_t>(p.m0));
    put_long(head + 10, static_cast<uint32_t>(p.m1));
    put_long(head + 14, static_cast<uint32_t>(p.m2));
    put_long(head + 18, static_cast<uint32_t>(p.m3));
    put_word(head + 24, static_cast<uint16_t>(x));
    put_word(head + 28, static_cast<uint16_t>(y));
    head[34] = 4;
    head[35] = 6;
    head[38] = 0xFF;  // no outline
    head[39] = static_cast<uint8_t>(colour);
    put_word(head + 40, 0xFFFF);  // not filled
    head[46] = static_cast<uint8_t>(font);
    head[47] = static_cast<uint8_t>(alignment);
    write_block(s, head, sizeof head);
    write_block(s, text, t);
    write_byte(s, 0);
}
