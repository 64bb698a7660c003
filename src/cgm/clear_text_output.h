// The binary form that clear-text elements are written in: big-endian numbers clamped to their
// precision, elements framed in the short or the long form, strings with their length.
#pragma once
#include <cstdint>

// How writing a parameter went.
enum class ParameterOutcome : uint8_t {
    ok,
    done,      // the terminator came before the parameter
    mismatch,  // a token the parameter cannot take: the rest of the element is read over
    damage,    // the end of the file, an unterminated comment or string, a number too long
    overflow,  // the binary element would not fit the block
};

// Where the binary form goes: out[position] is the next byte, out[limit] the first it may not take.
struct BinaryOutput {
    uint8_t* out = nullptr;
    uint32_t position = 0;
    uint32_t limit = 0;
};

bool put_byte(BinaryOutput& w, uint8_t b);
// The low `bytes` bytes of v, most significant first.
ParameterOutcome put_big_endian(BinaryOutput& w, uint64_t v, int bytes);
// v clamped to the signed or unsigned range of `bits` (8..32), in bits / 8 bytes.
ParameterOutcome put_signed(BinaryOutput& w, int64_t v, int bits);
ParameterOutcome put_unsigned(BinaryOutput& w, int64_t v, int bits);

// The parameters in out[start + 4, end) framed as one element: the short form up to 30 bytes, else
// the long form in partitions of 32766 bytes (even, so that only the last can need a pad). A cut
// element's last partition says that another follows, as in a file that ends inside the element.
// Gives the element's end.
uint32_t frame_element(uint8_t* out, uint32_t start, uint32_t end, int element_class, int element_id, bool cut);

// A string whose `length` bytes lie at w.out[start + 3]: its length byte, or 255 and the length
// word with pieces of 32767 bytes after the first continued, put in front. w.position moves behind it.
ParameterOutcome frame_string(BinaryOutput& w, uint32_t start, uint32_t length);
