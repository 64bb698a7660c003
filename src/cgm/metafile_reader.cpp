#include "cgm/metafile_reader.h"

#include "session.h"

bool open_metafile(Session&, const char*) { return false; }
bool open_metafile_memory(Session&, const uint8_t*, size_t) { return false; }
void close_metafile(Session&) {}
int read_byte(Session&) { return -1; }
uint16_t read_bytes(Session&, uint8_t*, uint16_t) { return 0; }
int read_element(Session&) { return -1; }
int16_t next_parameter_byte(Session&) { return -1; }
uint16_t read_parameter_bytes(Session&, uint8_t*, uint16_t) { return 0; }
bool parameters_remain(Session&) { return false; }
int skip_rest_of_element(Session&) { return 0; }
