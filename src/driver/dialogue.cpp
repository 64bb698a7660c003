#include "driver/dialogue.h"

#include "session.h"

void report(Session&, int exit_code, const char*, const char*) {
    if (exit_code != 0) host_exit(exit_code);
}
int confirm(Session&, const char*, const char*) { return 1; }
void console_format(FILE*, const char*, const char* const*, int) {}
void print_usage(Session&) { host_exit(9); }
