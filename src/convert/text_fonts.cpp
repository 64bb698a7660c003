#include "convert/text_fonts.h"

#include "convert/session.h"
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

}  // namespace

int16_t choose_font(Session& s, int16_t size) {
    int16_t chosen = 0;
    int32_t best = -1;
    for (int16_t f = 0; f < 8; ++f) {
        if (kFontTable[f].family == kUnusedFamily) continue;
        int32_t distance = int32_t{kFontTable[f].height} * 64 - size;
        if (distance < 0) distance = -distance;
        if (best < 0 || distance < best) {  // the first of equal distances wins
            best = distance;
            chosen = f;
        }
    }
    s.resolved_pens.width_scale = mul_div(4, size, kFontTable[chosen].width);
    s.resolved_pens.height_scale = mul_div(4, size, kFontTable[chosen].height);
    return chosen;
}
