// Storing a one-letter layout's value straight from its bytes, for loops that frame runs of small
// attribute elements themselves.
#pragma once
#include <cstdint>

#include "cgm/decoder.h"
#include "cgm/parameter_format.h"
#include "cgm/parameters.h"
#include "cgm/state_record_store.h"

// A layout of VDC values alone (vdc_values): `length` bytes at `p` stored as decode_parameters
// stores them, and true; false, nothing stored, unless they are the values' 16-bit integers.
inline bool store_vdc_values_from(Decoder& d, const ElementLayout& layout, const uint8_t* p, uint32_t length) {
    if (length != 2u * layout.vdc_values || !vdc_as_bytes(d)) return false;
    uint8_t* at = state_record_bytes(d, layout.record) + layout.offset;
    for (uint32_t k = 0; k < layout.vdc_values; ++k) store_in_number(at + 2 * k, big_endian_16(p + 2 * k));
    return true;
}

// An element of a one-letter layout whose parameters are the `length` bytes at `p`: its value
// stored as decode_parameters stores it, and true. False, nothing stored, where the letter, the
// precisions in force or a length other than the value's own leave it to the general readers.
// Layouts of VDC values alone are stored likewise.
inline bool store_single_from(Decoder& d, const ElementLayout& layout, const uint8_t* p, uint32_t length) {
    const DescriptorState& ds = d.descriptor;
    const PictureState& ps = d.picture;
    int16_t value = 0;
    bool colour = false;
    switch (layout.single) {
        case '\0': return layout.vdc_values != 0 && store_vdc_values_from(d, layout, p, length);
        case 'O':
            if (ps.colour_selection_mode != 0) return false;
            [[fallthrough]];
        case 'C':
            // Colour indices are unsigned: at 8 bits, 128..255 are palette entries.
            if (ds.colour_index_precision == 8 && length == 1)
                value = p[0];
            else if (ds.colour_index_precision == 16 && length == 2)
                value = big_endian_16(p);
            else
                return false;
            colour = true;
            break;
        case 'E':
            if (length != 2) return false;
            value = big_endian_16(p);
            break;
        case 'I':
            if (ds.integer_precision != 16 || length != 2) return false;
            value = big_endian_16(p);
            break;
        case 'X':
            if (ds.index_precision != 16 || length != 2) return false;
            value = big_endian_16(p);
            break;
        case 'V':
            if (!vdc_as_bytes(d) || length != 2) return false;
            value = big_endian_16(p);
            break;
        default: return false;
    }
    uint8_t* at = state_record_bytes(d, layout.record) + layout.offset;
    if (colour)
        store_in_colour(at, value);
    else
        store_in_number(at, value);
    return true;
}
