// POSIX host: one keystroke from the console. A terminal is put into raw mode for the one key
// (no echo, no line editing, no signal keys, so Ctrl-C arrives as 3) and restored at once; its
// escape sequences become the DOS codes of the extended keys, 256 + scan code.
#include <cerrno>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "platform/host.h"
#include "platform/posix_signals.h"

namespace {

constexpr int kEndOfInput = 256;   // answers a question with quit
constexpr int kUnknownKey = 511;   // an extended key without a DOS code: ignored at questions
constexpr int kEscape = 27;
constexpr int kEscapeWaitMs = 50;  // a sequence arrives at once; a lone escape key does not

int g_pending = -1;  // a byte read behind an escape that began no sequence

int read_one_byte() {
    for (;;) {
        unsigned char c;
        ssize_t n = read(STDIN_FILENO, &c, 1);
        if (n == 1) return c;
        if (n < 0 && errno == EINTR) continue;
        return -1;
    }
}

int read_byte_within(int milliseconds) {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    int ready;
    do {
        ready = poll(&p, 1, milliseconds);
    } while (ready < 0 && errno == EINTR);
    return ready > 0 ? read_one_byte() : -1;
}

int extended(int scan_code) { return 256 + scan_code; }

// The key named by the final letter of "ESC [ ... x" or "ESC O x".
int key_of_letter(int letter) {
    switch (letter) {
    case 'A': return extended(72);  // up
    case 'B': return extended(80);  // down
    case 'C': return extended(77);  // right
    case 'D': return extended(75);  // left
    case 'H': return extended(71);  // home
    case 'F': return extended(79);  // end
    case 'P': return extended(59);  // F1..F4
    case 'Q': return extended(60);
    case 'R': return extended(61);
    case 'S': return extended(62);
    default: return kUnknownKey;
    }
}

// The key named by "ESC [ n ~".
int key_of_number(int n) {
    switch (n) {
    case 1: case 7: return extended(71);  // home
    case 2: return extended(82);          // insert
    case 3: return extended(83);          // delete
    case 4: case 8: return extended(79);  // end
    case 5: return extended(73);          // page up
    case 6: return extended(81);          // page down
    case 11: case 12: case 13: case 14: case 15: return extended(59 + n - 11);  // F1..F5
    case 17: case 18: case 19: case 20: case 21: return extended(64 + n - 17);  // F6..F10
    default: return kUnknownKey;
    }
}

// After "ESC [": parameters (digits and ";"), then one final byte. Only the first number counts;
// the others carry modifier keys.
int read_csi() {
    int c = read_byte_within(kEscapeWaitMs);
    if (c == '[') {  // the Linux console's F1..F5: "ESC [ [ A".."E"
        int letter = read_byte_within(kEscapeWaitMs);
        return letter >= 'A' && letter <= 'E' ? extended(59 + letter - 'A') : kUnknownKey;
    }
    int number = 0;
    bool first = true;
    while (c >= 0 && ((c >= '0' && c <= '9') || c == ';')) {
        if (c == ';') first = false;
        else if (first && number < 1000) number = number * 10 + (c - '0');
        c = read_byte_within(kEscapeWaitMs);
    }
    if (c < 0) return kUnknownKey;
    if (c == '~') return key_of_number(number);
    return key_of_letter(c);
}

int read_terminal_key() {
    int c = read_one_byte();
    if (c < 0) return kEndOfInput;
    if (c != kEscape) return c == 0 ? kUnknownKey : c;
    int next = read_byte_within(kEscapeWaitMs);
    if (next < 0) return kEscape;
    if (next == '[') return read_csi();
    if (next == 'O') {
        int letter = read_byte_within(kEscapeWaitMs);
        return letter < 0 ? kUnknownKey : key_of_letter(letter);
    }
    g_pending = next;  // escape then an ordinary key: two keys
    return kEscape;
}

// Piped input: one byte is one key. A zero byte prefixes a scan code, as the DOS console gives
// extended keys, so that a script can send them too.
int read_piped_key() {
    int c = read_one_byte();
    if (c < 0) return kEndOfInput;
    if (c != 0) return c;
    int scan = read_one_byte();
    return scan < 0 ? kEndOfInput : extended(scan);
}

}  // namespace

int host_read_key() {
    if (g_pending >= 0) {
        int c = g_pending;
        g_pending = -1;
        return c;
    }
    termios saved;
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved) != 0) return read_piped_key();
    termios raw = saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ECHO | ICANON | ISIG | IEXTEN));
    raw.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL | INLCR | IGNCR | ISTRIP));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    signal_cleanup_terminal(saved);
    if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) {
        signal_cleanup_terminal_done();
        return read_piped_key();
    }
    int key = read_terminal_key();
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    signal_cleanup_terminal_done();
    return key;
}
