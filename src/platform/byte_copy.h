// Copies of short byte runs (the strings of texts) without a call into the C library.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

// memcpy(out, in, n) for runs that do not overlap. Up to 32 bytes are copied by two fixed-size
// pieces that meet or overlap in the middle, so no byte outside the run is read or written;
// longer runs go to memcpy.
inline void copy_bytes(uint8_t* out, const uint8_t* in, size_t n) {
    if (n > 32) {
        std::memcpy(out, in, n);
    } else if (n >= 16) {
        uint8_t a[16], b[16];
        std::memcpy(a, in, 16);
        std::memcpy(b, in + n - 16, 16);
        std::memcpy(out, a, 16);
        std::memcpy(out + n - 16, b, 16);
    } else if (n >= 8) {
        uint64_t a, b;
        std::memcpy(&a, in, 8);
        std::memcpy(&b, in + n - 8, 8);
        std::memcpy(out, &a, 8);
        std::memcpy(out + n - 8, &b, 8);
    } else if (n >= 4) {
        uint32_t a, b;
        std::memcpy(&a, in, 4);
        std::memcpy(&b, in + n - 4, 4);
        std::memcpy(out, &a, 4);
        std::memcpy(out + n - 4, &b, 4);
    } else {
        for (size_t i = 0; i < n; ++i) out[i] = in[i];
    }
}
