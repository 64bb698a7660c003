/*
 * Translates the numeric codes of graph objects into names, sizes and SVG attribute values, and
 * formats 16.16 numbers and cell references. The functions keep no state and only read two
 * constant tables. A code they do not know yields a fallback, such as a numbered name, an empty
 * string or 0, and never an error.
 */
#include "graph_codes.h"

namespace {

const char* const kColourNames[8] = {"black", "blue", "green", "cyan", "red", "magenta", "yellow", "white"};
const int kFontPoints[8] = {12, 14, 24, 6, 8, 10, 12, 12};

}  // namespace

std::string colour_name(int code) {
    if (code >= 0 && code < 8) return kColourNames[code];
    return "colour " + std::to_string(code);
}

std::string colour_rgb(int code) {
    if (code < 0 || code > 7) return {};
    std::string rgb = "#";
    // The code's bits are red 4, green 2 and blue 1: code 6 gives "#ffff00".
    for (int bit : {4, 2, 1}) rgb += (code & bit) ? "ff" : "00";
    return rgb;
}

std::string line_style_name(int code) {
    switch (code) {
        case 0: return "solid";
        case 1: return "dash";
        case 2: return "dot";
        case 4: return "dash-dot-dot";
        case 5: return "dash-dot";
        default: return "style " + std::to_string(code);
    }
}

std::string line_style_dashes(int code) {
    switch (code) {
        case 1: return "60 30";
        case 2: return "12 24";
        case 4: return "60 24 12 24 12 24";
        case 5: return "60 24 12 24";
        default: return {};
    }
}

int line_width_units(int code) {
    // A width code counts tens of frame units; code 0 is the thinnest line.
    if (code <= 0) return 4;
    // Width 2 gives 25 units; 4 and above give 45.
    return 10 * (code > 4 ? 4 : code) + 5;
}

int font_points(int font) { return font >= 0 && font < 8 ? kFontPoints[font] : 0; }

// Adding 3 before dividing by 7 rounds to the nearest unit: 12 points give 1143 / 7 = 163. An
// unknown font gives 0.
int font_units(int font) {
    // A point is 95 / 7 frame units (64 sixty-fourths of a point are 95 x 64 / 448 units).
    return (font_points(font) * 95 + 3) / 7;
}

std::string alignment_name(int code) {
    switch (code) {
        case 4: return "left";
        case 1: return "centre";
        case 5: return "right";
        default: return "alignment " + std::to_string(code);
    }
}

const char* alignment_anchor(int code) {
    switch (code) {
        case 1: return "middle";
        case 5: return "end";
        default: return "start";
    }
}

std::string fixed_decimal(int32_t raw) {
    // Negating as unsigned also works for the lowest int32_t, which has no positive counterpart.
    uint32_t magnitude = raw < 0 ? 0u - static_cast<uint32_t>(raw) : static_cast<uint32_t>(raw);
    std::string text = raw < 0 ? "-" : "";
    text += std::to_string(magnitude >> 16);
    text += '.';
    uint32_t fraction = magnitude & 0xFFFF;
    if (fraction == 0) return text + '0';
    // Each step moves one decimal digit above the 16 fraction bits; 2^-16 has 16 digits, so it ends.
    while (fraction != 0) {
        // For 0x8000 the product is 0x50000: digit 5, nothing left.
        fraction *= 10;
        text += static_cast<char>('0' + (fraction >> 16));
        fraction &= 0xFFFF;
    }
    return text;
}

std::string cell_name(uint16_t column, uint16_t row) {
    std::string letters;
    unsigned c = column;
    // Letters have no zero digit, hence the extra decrement per round: 26 gives A, then 1 drops to
    // 0 and gives another A, "AA".
    do {
        letters.insert(letters.begin(), static_cast<char>('A' + c % 26));
        c = c / 26;
    } while (c-- > 0);
    return letters + std::to_string(static_cast<unsigned>(row) + 1);
}
