// Windows host: one keystroke. From the console through _getwch, which gives an extended key as 0
// or 0xE0 followed by its scan code, and reads Ctrl-C as the key 3; from a pipe or a file, bytes.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <conio.h>
#include <cstdio>

#include "platform/host.h"
#include "platform/windows_host.h"

namespace {

constexpr int kEndOfInput = 256;  // answers a question with quit
constexpr int kUnknownKey = 511;  // a character beyond one byte: ignored at questions

int extended(int scan_code) { return 256 + (scan_code & 0xFF); }

bool input_is_console(HANDLE in) {
    DWORD mode;
    return in != nullptr && in != INVALID_HANDLE_VALUE && GetConsoleMode(in, &mode);
}

// 0xE0 is also "à" in the console's reply: _getwch cannot tell them apart, and the prefix wins.
int read_console_key() {
    interrupt_reading_console_key(true);
    int key;
    wint_t c = _getwch();
    if (c == 0 || c == 0xE0) key = extended(static_cast<int>(_getwch()));
    else key = c <= 0xFF ? static_cast<int>(c) : kUnknownKey;
    interrupt_reading_console_key(false);
    return key;
}

int read_one_byte(HANDLE in) {
    unsigned char c;
    DWORD got = 0;
    if (!ReadFile(in, &c, 1, &got, nullptr) || got != 1) return -1;  // the end, or a broken pipe
    return c;
}

// Piped input: one byte is one key. A zero byte prefixes a scan code, as the console gives
// extended keys, so that a script can send them too.
int read_piped_key(HANDLE in) {
    int c = read_one_byte(in);
    if (c < 0) return kEndOfInput;
    if (c != 0) return c;
    int scan = read_one_byte(in);
    return scan < 0 ? kEndOfInput : extended(scan);
}

}  // namespace

int host_read_key() {
    HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    if (input_is_console(in)) return read_console_key();
    if (in == nullptr || in == INVALID_HANDLE_VALUE) return kEndOfInput;
    return read_piped_key(in);
}

bool host_input_is_interactive() { return input_is_console(GetStdHandle(STD_INPUT_HANDLE)); }

void host_flush_output() { std::fflush(stdout); }
