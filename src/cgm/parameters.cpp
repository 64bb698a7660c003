#include "cgm/parameters.h"

#include "cgm/element_table.h"
#include "session.h"

int32_t read_signed(Session&, int16_t, int) { return 0; }
uint32_t read_unsigned(Session&, int16_t, int) { return 0; }
int16_t read_vdc(Session&) { return 0; }
void read_point(Session& s, int16_t& x, int16_t& y) {
    x = read_vdc(s);
    y = read_vdc(s);
}
RealValue read_real(Session&, bool) { return {}; }
int16_t real_to_short(const Session&, const RealValue&, bool) { return 0; }
void decode_parameters(Session&, const ElementDescriptor&) {}
