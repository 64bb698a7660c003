#include "convert/colour_table.h"

#include "cgm/decoder.h"
#include "cgm/element_framing.h"
#include "cgm/parameters.h"
#include "geometry/fixed_arith.h"

namespace {

constexpr int32_t kDefaultEntries[16][3] = {
    {0, 0, 0},    {0, 0, 0},   {0, 0, 63},   {0, 63, 0},   {87, 0, 0},  {100, 45, 6},
    {48, 8, 5},   {48, 5, 76}, {5, 95, 100}, {100, 87, 5}, {67, 5, 45}, {0, 0, 0},
    {0, 0, 63},   {10, 63, 35}, {67, 0, 76}, {100, 100, 100},
};

int32_t component(const ColourSpec& spec, int channel) { return wrap32(spec.value[channel]); }

// The per cent of `distance` in `extent`, rounded half away from zero and held to -32767..32767, as
// mul_div rounds, but with both taken whole: components are unsigned 32-bit values, so an extent of
// 0..65535 (16-bit colour precision) must not be cut to 16 bits.
int16_t percentage(int64_t distance, int64_t extent) {
    if (distance == 0) return 0;
    const bool negative = (distance < 0) != (extent < 0);
    if (extent == 0) return negative ? -32767 : 32767;
    const uint64_t d = static_cast<uint64_t>(distance < 0 ? -distance : distance);
    const uint64_t e = static_cast<uint64_t>(extent < 0 ? -extent : extent);
    // d and e are below 2^33: 200 d + e stays far below 2^64.
    uint64_t q = (200u * d + e) / (2u * e);
    if (q > 32767u) q = 32767u;
    return static_cast<int16_t>(negative ? -static_cast<int32_t>(q) : static_cast<int32_t>(q));
}

// A component as the unsigned value the file gave (the records hold it wrapped into 32 bits).
int64_t unsigned_value(int32_t v) { return int64_t{static_cast<uint32_t>(v)}; }

int16_t entry_code(const ColourTable& t, const DescriptorState& d, const PictureState& p, uint16_t k) {
    const int32_t* e = t.entries[k];
    return direct_colour_code(t, d, p, e[0], e[1], e[2]);
}

}  // namespace

void reset_colour_table(ColourTable& t) {
    for (uint16_t k = 0; k < kColourTableSize; ++k) {
        for (int c = 0; c < 3; ++c) t.entries[k][c] = k < kFixedColours ? kDefaultEntries[k][c] : 0;
        t.codes[k] = -1;
        t.set_by_table[k] = false;
    }
    for (int c = 0; c < 3; ++c) {
        t.extent_minimum[c] = 0;
        t.extent_maximum[c] = 100;
    }
    t.largest_component = 0;
    t.codes_valid = false;
}

int16_t direct_colour_code(const ColourTable& t, const DescriptorState& d, const PictureState& p, int32_t red,
                           int32_t green, int32_t blue) {
    // Direct colours are measured against the declared COLOUR VALUE EXTENT, indexed ones against
    // the extent that the colour table carries (possibly lowered by COLOUR TABLE).
    int32_t minimum[3], maximum[3];
    const bool direct = p.colour_selection_mode != 0;
    for (int c = 0; c < 3; ++c) {
        minimum[c] = direct ? component(d.colour_value_extent[0], c) : t.extent_minimum[c];
        maximum[c] = direct ? component(d.colour_value_extent[1], c) : t.extent_maximum[c];
    }
    const int32_t value[3] = {red, green, blue};
    int16_t percent[3];
    for (int c = 0; c < 3; ++c)
        percent[c] = percentage(unsigned_value(value[c]) - unsigned_value(minimum[c]),
                                unsigned_value(maximum[c]) - unsigned_value(minimum[c]));

    int16_t lo = percent[0], hi = percent[0];
    for (int c = 1; c < 3; ++c) {
        if (percent[c] < lo) lo = percent[c];
        if (percent[c] > hi) hi = percent[c];
    }
    if (hi <= 15) return 0;
    if (lo >= 85) return 7;
    if (hi == lo) return 7;

    // A channel counts when it lies at least 3/8 of the way from the smallest to the largest.
    const int16_t spread = low16(mul32(6, int32_t{hi} - int32_t{lo}));
    int16_t code = 0;
    for (int c = 0; c < 3; ++c) {
        int16_t bit = mul_div(low16(int32_t{percent[c]} - int32_t{lo}), 8, spread);
        if (bit < 0) bit = 0;
        if (bit > 1) bit = 1;
        code = static_cast<int16_t>(code * 2 + bit);
    }
    return code;
}

int16_t any_colour_code(ColourTable& t, const DescriptorState& d, const PictureState& p, const ColourSpec& spec) {
    if (p.colour_selection_mode != 0)
        return direct_colour_code(t, d, p, component(spec, 0), component(spec, 1), component(spec, 2));

    if (!t.codes_valid) {
        // Computed once per file: later COLOUR TABLE and BACKGROUND COLOUR elements do not reach
        // colours that were already mapped.
        for (uint16_t k = 0; k < kFixedColours; ++k) t.codes[k] = entry_code(t, d, p, k);
        t.codes_valid = true;
    }
    // The index is unsigned, in its 16-bit field.
    const uint16_t index = static_cast<uint16_t>(spec.value[0]);
    if (index >= kFixedColours && index < kColourTableSize && t.set_by_table[index]) {
        // A palette entry is mapped when first used, so that a palette loaded after the first
        // drawing of the picture still counts; once mapped it stays.
        if (t.codes[index] < 0) t.codes[index] = entry_code(t, d, p, index);
        return t.codes[index];
    }
    return t.codes[index % kFixedColours];
}

void load_colour_table(ColourTable& t, Decoder& d) {
    for (int c = 0; c < 3; ++c) {
        t.extent_minimum[c] = component(d.descriptor.colour_value_extent[0], c);
        t.extent_maximum[c] = component(d.descriptor.colour_value_extent[1], c);
    }
    const uint32_t start = read_unsigned(d, d.descriptor.colour_index_precision, 16);
    for (uint32_t k = start; k < kColourTableSize && parameters_remain(d); ++k) {
        t.set_by_table[k] = true;
        for (int c = 0; c < 3; ++c) {
            const int32_t v = wrap32(read_unsigned(d, d.descriptor.colour_precision, 32));
            t.entries[k][c] = v;
            if (v > t.largest_component) t.largest_component = v;
        }
    }
    const int32_t largest = t.largest_component;
    if (largest == 0) return;
    for (int c = 0; c < 3; ++c) {
        if (largest > t.extent_maximum[c]) t.extent_maximum[c] = largest;
        // When the colours really used stay below two thirds of the declared white, white is
        // lowered to the largest of them. Both values are positive here; the ratio is rounded
        // half up and kept in 64 bits so that a large one cannot wrap below the limit.
        const int64_t ratio = (int64_t{t.extent_maximum[c]} * 66 + largest / 2) / largest;
        if (ratio > 100) t.extent_maximum[c] = largest;
    }
}

bool take_black_background(ColourTable& t, const DescriptorState& d, const PictureState& p) {
    const ColourSpec& b = p.background_colour;
    if (direct_colour_code(t, d, p, component(b, 0), component(b, 1), component(b, 2)) != 0) return false;
    for (int c = 0; c < 3; ++c) {
        t.entries[0][c] = component(d.colour_value_extent[0], c);
        t.entries[1][c] = component(d.colour_value_extent[1], c);
    }
    return true;
}
