// Where a state field lies in the decoder's records, and how a 16-bit value fills one.
#pragma once
#include <cstdint>
#include <cstring>

#include "cgm/decoder.h"
#include "cgm/state_field.h"

inline uint8_t* state_record_bytes(Decoder& d, StateRecord record) {
    if (record == StateRecord::descriptor) return reinterpret_cast<uint8_t*>(&d.descriptor);
    if (record == StateRecord::picture) return reinterpret_cast<uint8_t*>(&d.picture);
    return nullptr;
}

inline void store_in_number(uint8_t* at, int16_t value) { std::memcpy(at, &value, sizeof value); }

// A colour index fills the low 16 bits of the first component, which keeps the rest of that slot.
inline void store_in_colour(uint8_t* at, int16_t value) {
    uint32_t first;
    std::memcpy(&first, at, sizeof first);
    first = (first & 0xFFFF0000u) | static_cast<uint16_t>(value);
    std::memcpy(at, &first, sizeof first);
}
