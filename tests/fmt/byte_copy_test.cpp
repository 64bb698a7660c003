// copy_bytes against memcpy: every length around its pieces' sizes, at every offset of a word,
// with the bytes around the run left as they were.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/byte_copy.h"

TEST(ByteCopy, EveryShortLengthAndOffsetCopiesTheRunAlone) {
    uint8_t source[80];
    for (size_t i = 0; i < sizeof source; ++i) source[i] = static_cast<uint8_t>(i * 37u + 11u);
    for (size_t n = 0; n <= 40; ++n)
        for (size_t from = 0; from < 8; ++from)
            for (size_t to = 0; to < 8; ++to) {
                uint8_t got[80], want[80];
                std::memset(got, 0xA5, sizeof got);
                std::memset(want, 0xA5, sizeof want);
                copy_bytes(got + to, source + from, n);
                if (n > 0) std::memcpy(want + to, source + from, n);
                ASSERT_EQ(std::memcmp(got, want, sizeof got), 0) << "n " << n << " from " << from << " to " << to;
            }
}
