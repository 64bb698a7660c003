// Code page 437, the character set the graph's texts were first read in, and Unicode: the
// one-to-one mapping of unicode.org's CP437.TXT, without best-fit additions.
#pragma once
#include <cstdint>

// The Unicode character of a code page 437 byte. 0x00..0x7F are ASCII and controls.
uint32_t cp437_character(uint8_t byte);

// The code page 437 byte of a Unicode character, or -1 when the code page has none.
int16_t cp437_byte(uint32_t character);
