// The graph's character set: texts are brought into it from code page 437, the PC character set.
#pragma once
#include <cstdint>

// The sign the graph shows for a character it cannot show.
constexpr uint8_t kNoCounterpart = 153;

// The CharacterTable: the graph's byte for a code page 437 byte; bytes below 128 stay as they are.
uint8_t graph_byte(uint8_t pc_byte);
