// The graph's character set: texts arrive in code page 437 and are stored in the graph's own.
#pragma once
#include <cstdint>

// Translates a zero-terminated text in place; 153 marks a character without a counterpart.
void translate_text(uint8_t* text);
