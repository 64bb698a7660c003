#include "convert/text_fonts.h"

#include "geometry/divisor.h"
#include "geometry/fixed_arith.h"

namespace {

struct FontEntry {
    int16_t family;
    int16_t height;  // nominal height in points
    int16_t width;   // nominal width in points
};

constexpr int16_t kUnusedFamily = 3;

constexpr FontEntry kFontTable[8] = {
    {0, 12, 12}, {0, 14, 14}, {0, 24, 24}, {1, 6, 6}, {1, 8, 8}, {1, 10, 10}, {1, 12, 12}, {3, 12, 12},
};

// The font whose nominal height lies nearest to the size; the first of equal distances wins.
constexpr int16_t nearest_font(int32_t size) {
    int16_t chosen = 0;
    int32_t best = -1;
    for (int16_t f = 0; f < 8; ++f) {
        if (kFontTable[f].family == kUnusedFamily) continue;
        int32_t distance = int32_t{kFontTable[f].height} * 64 - size;
        if (distance < 0) distance = -distance;
        if (best < 0 || distance < best) {
            best = distance;
            chosen = f;
        }
    }
    return chosen;
}

// Below the smallest nominal height and above the largest the nearest font no longer changes, so
// the choice between them is a table built once, at compile time.
constexpr int32_t kFirstSize = 6 * 64, kLastSize = 24 * 64;

struct FontBySize {
    uint8_t font[kLastSize - kFirstSize + 1];
};

constexpr FontBySize fonts_by_size() {
    FontBySize t{};
    for (int32_t size = kFirstSize; size <= kLastSize; ++size)
        t.font[size - kFirstSize] = static_cast<uint8_t>(nearest_font(size));
    return t;
}

constexpr FontBySize kFontBySize = fonts_by_size();

constexpr bool heights_within_the_table() {
    for (const FontEntry& f : kFontTable)
        if (f.family != kUnusedFamily && (f.height * 64 < kFirstSize || f.height * 64 > kLastSize)) return false;
    return true;
}
static_assert(heights_within_the_table(), "every nominal height lies within the table's sizes");

// 4 * size / nominal as mul_div gives it, the nominal sizes of the table as divisors known at
// compile time: a new type size takes no division.
int16_t scale_to(int16_t size, int16_t nominal) {
    constexpr Divisor k6 = make_divisor(6), k8 = make_divisor(8), k10 = make_divisor(10), k12 = make_divisor(12),
                      k14 = make_divisor(14), k24 = make_divisor(24);
    switch (nominal) {
        case 6: return mul_div(4, size, k6);
        case 8: return mul_div(4, size, k8);
        case 10: return mul_div(4, size, k10);
        case 12: return mul_div(4, size, k12);
        case 14: return mul_div(4, size, k14);
        case 24: return mul_div(4, size, k24);
        default: return mul_div(4, size, nominal);
    }
}

}  // namespace

FontChoice choose_font(int16_t size) {
    const int32_t clamped = size < kFirstSize ? kFirstSize : size > kLastSize ? kLastSize : size;
    FontChoice choice;
    choice.font = kFontBySize.font[clamped - kFirstSize];
    const FontEntry& f = kFontTable[choice.font];
    choice.width_scale = scale_to(size, f.width);
    choice.height_scale = f.height == f.width ? choice.width_scale : scale_to(size, f.height);
    return choice;
}
