/*
 * Builds elements and strings in place: parameters are first written behind room left for the
 * longest header, and the framing functions then move them to fit the header they really get.
 * Numbers go through put_big_endian, which checks the limit. frame_string runs while an element's
 * parameters are being written, frame_element once they have all been written.
 */
#include "cgm/clear_text_output.h"

#include <cstring>

#include "cgm/clear_text_numbers.h"

namespace {

// Partitions of a long element hold this many bytes, an even number, so that only the last one
// can need a pad byte; a long string's pieces hold at most this many.
constexpr uint32_t kPartitionChunk = 32766;
constexpr uint32_t kStringPiece = 32767;

void put_word_at(uint8_t* at, uint16_t word) {
    at[0] = static_cast<uint8_t>(word >> 8);
    at[1] = static_cast<uint8_t>(word);
}

}  // namespace

bool put_byte(BinaryOutput& w, uint8_t b) {
    if (w.position >= w.limit) return false;
    w.out[w.position++] = b;
    return true;
}

ParameterOutcome put_big_endian(BinaryOutput& w, uint64_t v, int bytes) {
    // The room for the whole number is checked first, so an overflow leaves no part of it behind.
    if (w.limit - w.position < static_cast<uint32_t>(bytes)) return ParameterOutcome::overflow;
    for (int i = bytes - 1; i >= 0; --i) w.out[w.position++] = static_cast<uint8_t>(v >> (8 * i));
    return ParameterOutcome::ok;
}

// A negative value keeps the low bytes of its two's complement: -2 at 16 bits gives FF FE, while
// 40000 is clamped to 32767 and gives 7F FF.
ParameterOutcome put_signed(BinaryOutput& w, int64_t v, int bits) {
    return put_big_endian(w, static_cast<uint64_t>(clamp_signed(v, bits)), bits / 8);
}

ParameterOutcome put_unsigned(BinaryOutput& w, int64_t v, int bits) {
    return put_big_endian(w, static_cast<uint64_t>(clamp_unsigned(v, bits)), bits / 8);
}

uint32_t frame_element(uint8_t* out, uint32_t start, uint32_t end, int element_class, int element_id, bool cut) {
    const uint32_t length = end - start - 4;
    const uint16_t command = static_cast<uint16_t>(element_class << 12 | element_id << 5);
    // A cut element takes the long form whatever its length, because only a partition's word has
    // the bit that says more follows.
    if (!cut && length <= 30) {
        put_word_at(out + start, static_cast<uint16_t>(command | length));
        std::memmove(out + start + 2, out + start + 4, length);
        end = start + 2 + length;
        if (length & 1) out[end++] = 0;
        return end;
    }
    const uint32_t chunks = length == 0 ? 1 : (length + kPartitionChunk - 1) / kPartitionChunk;
    // The last partition moves first, so that no move overwrites bytes still to be moved. Of 40000
    // bytes, the 7234 behind the first 32766 move up by 2 and their word fills the gap.
    for (uint32_t k = chunks - 1; k >= 1; --k) {
        const uint32_t from = start + 4 + k * kPartitionChunk;
        const uint32_t n = length - k * kPartitionChunk < kPartitionChunk ? length - k * kPartitionChunk : kPartitionChunk;
        const uint32_t to = from + 2 * k;
        std::memmove(out + to, out + from, n);
        const bool more = k + 1 < chunks || cut;
        put_word_at(out + to - 2, static_cast<uint16_t>((more ? 0x8000 : 0) | n));
    }
    const uint32_t first = length < kPartitionChunk ? length : kPartitionChunk;
    put_word_at(out + start, static_cast<uint16_t>(command | 31));
    put_word_at(out + start + 2, static_cast<uint16_t>((chunks > 1 || cut ? 0x8000 : 0) | first));
    end = start + 4 + length + 2 * (chunks - 1);
    const uint32_t last = length - (chunks - 1) * kPartitionChunk;
    if (!cut && (last & 1)) out[end++] = 0;
    return end;
}

ParameterOutcome frame_string(BinaryOutput& w, uint32_t start, uint32_t length) {
    if (length < 255) {
        w.out[start] = static_cast<uint8_t>(length);
        std::memmove(w.out + start + 1, w.out + start + 3, length);
        w.position = start + 1 + length;
        return ParameterOutcome::ok;
    }
    const uint32_t pieces = (length + kStringPiece - 1) / kStringPiece;
    // The text itself already fits; only the words between pieces need more room. 70000 bytes make
    // pieces of 32767, 32767 and 4466 and need 4 bytes more.
    if (w.limit - (start + 3 + length) < 2 * (pieces - 1)) return ParameterOutcome::overflow;
    for (uint32_t k = pieces - 1; k >= 1; --k) {
        const uint32_t from = start + 3 + k * kStringPiece;
        const uint32_t n = length - k * kStringPiece < kStringPiece ? length - k * kStringPiece : kStringPiece;
        const uint32_t to = from + 2 * k;
        std::memmove(w.out + to, w.out + from, n);
        put_word_at(w.out + to - 2, static_cast<uint16_t>((k + 1 < pieces ? 0x8000 : 0) | n));
    }
    w.out[start] = 255;
    const uint32_t first = length < kStringPiece ? length : kStringPiece;
    put_word_at(w.out + start + 1, static_cast<uint16_t>((pieces > 1 ? 0x8000 : 0) | first));
    w.position = start + 3 + length + 2 * (pieces - 1);
    return ParameterOutcome::ok;
}
