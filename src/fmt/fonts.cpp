// The graph's fonts, chosen by type size, and the character set of its texts.
#include <cstdint>

#include "fmt/attributes.h"
#include "geometry/fixed_arith.h"
#include "session.h"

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

// Code page 437 to the graph's character set; 153 marks a character without a counterpart.
constexpr uint8_t kUpperHalf[128] = {
    199, 252, 233, 226, 228, 224, 229, 231, 234, 235, 232, 239, 238, 236, 196, 197,  //
    201, 230, 198, 244, 246, 242, 251, 249, 253, 214, 220, 162, 163, 165, 166, 160,  //
    225, 237, 243, 250, 241, 209, 170, 186, 191, 153, 153, 189, 188, 161, 171, 187,  //
    153, 153, 153, 153, 153, 153, 153, 153, 153, 153, 153, 153, 153, 153, 153, 153,  //
    153, 153, 153, 153, 6,   153, 153, 153, 153, 153, 153, 153, 153, 153, 153, 153,  //
    153, 153, 153, 153, 153, 153, 153, 153, 153, 153, 153, 153, 153, 153, 153, 153,  //
    153, 223, 153, 173, 153, 153, 181, 153, 153, 153, 153, 153, 153, 153, 153, 153,  //
    153, 177, 174, 190, 153, 153, 175, 153, 176, 183, 153, 153, 153, 178, 153, 153,  //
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
    s.pens.width_scale = mul_div(4, size, kFontTable[chosen].width);
    s.pens.height_scale = mul_div(4, size, kFontTable[chosen].height);
    return chosen;
}

void translate_text(uint8_t* text) {
    for (; *text != 0; ++text)
        if (*text >= 128) *text = kUpperHalf[*text - 128];
}
