#include "driver/batch.h"

#include "session.h"

int expand_files(Session&, const char*, const char*, FoundCallback, MissingCallback) { return 0; }
void convert_input(Session&, const char*) {}
void report_missing_input(Session&, const char*) {}
void ensure_directory(Session&, char*) {}
int run_program(Session&, int, char**) { return 9; }
