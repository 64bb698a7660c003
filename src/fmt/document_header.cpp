// The three fixed records at the start of every document: opening, graph placement, graph values.
#include <cstring>

#include "driver/paths.h"
#include "fmt/document.h"
#include "session.h"

namespace {

constexpr int kNameField = 10;
constexpr int kNameFieldSize = 16;
constexpr int kRangeField = 26;
constexpr int kMaxGraphName = kNameFieldSize - 3;  // room left by "<", ">" and the terminator

}  // namespace

// clang-format off
const uint8_t kHeaderTemplate[kHeaderSize] = {
    // opening record
    0x00, 0x00, 0x02, 0x00, 0x06, 0x80,
    // graph placement record: name field, range A1..H20, fixed values, zeros
    0xB7, 0x00, 0x68, 0x00,
    '<', 'B', '>', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0x00, 0x00, 0x00, 0x00, 0x07, 0x00, 0x13, 0x00,
    0x01, 0x00, 0x03, 0x00,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // graph record of fixed values
    0xC0, 0x00, 0x1A, 0x00,
    0x00, 0x00, 0x64, 0x00, 0x64, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00,
    0x04, 0x00, 0x05, 0x00, 0x06, 0x00, 0x07, 0x00, 0x03, 0x00, 0xFF, 0xFF,
};
// clang-format on

bool header_template_is_sound() { return kHeaderTemplate[kNameField] == '<'; }

void build_header(const Session& s, const char* output_path, uint8_t header[kHeaderSize]) {
    std::memcpy(header, kHeaderTemplate, kHeaderSize);

    // The graph name is the output's base name without its extension, upper-cased, at most 13 characters.
    const char* name = base_name(output_path);
    const char* end = extension_of(output_path);
    uint8_t* field = header + kNameField;
    std::memset(field, 0, kNameFieldSize);
    int at = 0;
    field[at++] = '<';
    for (const char* c = name; c < end && at <= kMaxGraphName; ++c) {
        uint8_t ch = static_cast<uint8_t>(*c);
        if (ch >= 'a' && ch <= 'z') ch = static_cast<uint8_t>(ch - 'a' + 'A');
        field[at++] = ch;
    }
    field[at] = '>';

    const CellRange& r = s.settings.range;
    put_word(header + kRangeField + 0, r.first_column);
    put_word(header + kRangeField + 2, r.first_row);
    put_word(header + kRangeField + 4, r.last_column);
    put_word(header + kRangeField + 6, r.last_row);
}
