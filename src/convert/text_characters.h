// Decoded metafile strings brought into the graph's character set.
#pragma once
#include <cstdint>

struct TextEncoding;

// One Unicode character as one byte of the graph's set: below 128 as itself, any other through its
// code page 437 counterpart and the CharacterTable, or kNoCounterpart.
uint8_t graph_character(uint32_t character);

// Decodes a whole string under the file's encoding and appends its graph characters to `out`:
// at most `room` of them, and none from a NUL on. Returns how many were appended. Every escape of
// the string updates the encoding, also those after the NUL or beyond the room.
uint16_t append_graph_text(TextEncoding& encoding, const uint8_t* raw, uint32_t length, uint8_t* out,
                           uint16_t room);
