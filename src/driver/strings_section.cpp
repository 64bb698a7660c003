#include "driver/strings_section.h"

#include "driver/messages.h"

uint16_t load_strings_section(MessageTable&, const char*) { return 0; }
