#include "driver/run_settings.h"

int parse_range(const char*, CellRange&) { return 1; }
