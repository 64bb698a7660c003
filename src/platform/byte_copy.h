// Copies of short byte runs (the strings of texts) without a call into the C library.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace byte_copy_detail {

// A run of sizeof(Piece) to 2 sizeof(Piece) bytes as two pieces, its first and its last, which meet
// or overlap in the middle: both are read before either is written.
template <typename Piece>
inline void copy_two_pieces(uint8_t* out, const uint8_t* in, size_t n) {
    Piece a, b;
    std::memcpy(&a, in, sizeof a);
    std::memcpy(&b, in + n - sizeof b, sizeof b);
    std::memcpy(out, &a, sizeof a);
    std::memcpy(out + n - sizeof b, &b, sizeof b);
}

struct Piece16 {
    uint8_t bytes[16];
};

}  // namespace byte_copy_detail

// memcpy(out, in, n) for runs that do not overlap. Up to 32 bytes are copied by two fixed-size
// pieces that meet or overlap in the middle, so no byte outside the run is read or written;
// longer runs go to memcpy.
inline void copy_bytes(uint8_t* out, const uint8_t* in, size_t n) {
    using namespace byte_copy_detail;
    if (n > 32) {
        std::memcpy(out, in, n);
    } else if (n >= 16) {
        copy_two_pieces<Piece16>(out, in, n);
    } else if (n >= 8) {
        copy_two_pieces<uint64_t>(out, in, n);
    } else if (n >= 4) {
        copy_two_pieces<uint32_t>(out, in, n);
    } else {
        for (size_t i = 0; i < n; ++i) out[i] = in[i];
    }
}
