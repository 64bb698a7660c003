// Number readers for the metafile's data types, and the letter formats of simple elements.
#pragma once
#include <cstdint>

#include "cgm/decoder_state.h"

struct Session;
struct ElementDescriptor;

int32_t read_signed(Session& s, int16_t precision, int result_width);
uint32_t read_unsigned(Session& s, int16_t precision, int result_width);
int16_t read_vdc(Session& s);
void read_point(Session& s, int16_t& x, int16_t& y);
RealValue read_real(Session& s, bool vdc);
int16_t real_to_short(const Session& s, const RealValue& value, bool vdc);

void decode_parameters(Session& s, const ElementDescriptor& descriptor);
