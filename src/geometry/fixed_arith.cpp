#include "geometry/fixed_arith.h"

int16_t mul_div(int16_t, int16_t, int16_t) { return 0; }
int32_t mul_div_long(int16_t, int16_t, int16_t) { return 0; }
int16_t div_round(int32_t, int32_t) { return 0; }
uint16_t vector_length(int16_t, int16_t) { return 0; }
int32_t mul_long(int16_t a, int16_t b) { return int32_t{a} * int32_t{b}; }
int16_t div_long_int(int32_t, int16_t) { return 0; }
Fixed fixed_mul(Fixed, Fixed) { return 0; }
Fixed fixed_mul_int(Fixed, int16_t) { return 0; }
int32_t fixed_div_int(int32_t, int16_t) { return 0; }
Fixed fixed_ratio(int16_t, int16_t) { return 0; }
Fixed fixed_midpoint(Fixed, Fixed) { return 0; }
int16_t fixed_to_int(Fixed) { return 0; }
