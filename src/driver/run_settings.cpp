#include "driver/run_settings.h"

#include <cstring>
#include <utility>

namespace {

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A cell as read: the values for the check, which never overflow (a number far beyond every
// limit stays there), and the exact low 16 bits that the range keeps.
struct Cell {
    int32_t column = -1, row = -1;
    uint16_t column_bits = 0xFFFF, row_bits = 0xFFFF;
};

constexpr int32_t kBeyondAnyLimit = 1 << 20;

// Up to two column letters, then the row number. Missing parts give -1.
Cell parse_cell(const char*& cursor) {
    Cell cell;
    if (is_letter(*cursor)) {
        int32_t v = *cursor++ & 31;
        if (is_letter(*cursor)) v = v * 26 + (*cursor++ & 31);
        cell.column = v - 1;
        cell.column_bits = static_cast<uint16_t>(v - 1);
    }
    if (is_digit(*cursor)) {
        int32_t n = 0;
        uint32_t bits = 0;
        while (is_digit(*cursor)) {
            int digit = *cursor++ - '0';
            n = n > kBeyondAnyLimit ? n : n * 10 + digit;
            bits = (bits * 10u + static_cast<uint32_t>(digit)) & 0xFFFFu;
        }
        cell.row = n - 1;
        cell.row_bits = static_cast<uint16_t>((bits - 1u) & 0xFFFFu);
    }
    return cell;
}

bool column_valid(int32_t column) { return column >= 0 && column <= 255; }
bool row_valid(int32_t row) { return row >= 0 && row <= 8191; }

}  // namespace

bool is_range_argument(const char* argument) {
    const char* dot = std::strchr(argument, '.');
    return dot && dot[1] == '.' && is_letter(dot[2]);
}

// The numbers are checked whole, so that 'A65537' does not wrap into a valid row; the range
// keeps their low 16 bits.
int parse_range(const char* text, CellRange& range) {
    const char* cursor = text;
    Cell first = parse_cell(cursor);
    Cell last = first;
    if (*cursor == '.' || *cursor == ':') {
        const bool dots = *cursor == '.';
        ++cursor;
        if (dots && *cursor == '.') ++cursor;
        last = parse_cell(cursor);
    }
    bool valid = column_valid(first.column) && column_valid(last.column) && row_valid(first.row) &&
                 row_valid(last.row);
    // A range given from its far corner is the same cells: each axis is put in order.
    if (valid && first.column > last.column) {
        std::swap(first.column, last.column);
        std::swap(first.column_bits, last.column_bits);
    }
    if (valid && first.row > last.row) {
        std::swap(first.row, last.row);
        std::swap(first.row_bits, last.row_bits);
    }
    range.first_column = first.column_bits;
    range.first_row = first.row_bits;
    range.last_column = last.column_bits;
    range.last_row = last.row_bits;
    return valid ? 0 : 1;
}
