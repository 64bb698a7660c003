#include <gtest/gtest.h>

#include "driver/run_settings.h"

namespace {

struct RangeCase {
    const char* text;
    int result;
    uint16_t first_column, first_row, last_column, last_row;
};

// Test listings show the argument, not the bytes of the case.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class DriverRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(DriverRange, ParsesCellsAndChecksLimits) {
    const RangeCase& c = GetParam();
    CellRange range{9, 9, 9, 9};
    EXPECT_EQ(parse_range(c.text, range), c.result) << c.text;
    EXPECT_EQ(range.first_column, c.first_column) << c.text;
    EXPECT_EQ(range.first_row, c.first_row) << c.text;
    EXPECT_EQ(range.last_column, c.last_column) << c.text;
    EXPECT_EQ(range.last_row, c.last_row) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DriverRange,
    ::testing::Values(RangeCase{"A1..H20", 0, 0, 0, 7, 19}, RangeCase{"a1..h20", 0, 0, 0, 7, 19},
                      RangeCase{"A1.H20", 0, 0, 0, 7, 19},           // one "." is enough here
                      RangeCase{"B3..C5", 0, 1, 2, 2, 4},
                      RangeCase{"IV8192..IV8192", 0, 255, 8191, 255, 8191},
                      RangeCase{"A1..B2XYZ", 0, 0, 0, 1, 1},          // the tail is ignored
                      RangeCase{"C5", 0, 2, 4, 2, 4},                 // one cell: both corners
                      RangeCase{"A00001..B1", 0, 0, 0, 1, 0},         // leading zeros
                      RangeCase{"A1:H20", 0, 0, 0, 7, 19},            // as spreadsheets write it
                      RangeCase{"H20..A1", 0, 0, 0, 7, 19},           // from the far corner: each axis in order
                      RangeCase{"A20..H1", 0, 0, 0, 7, 19}, RangeCase{"H1:A20", 0, 0, 0, 7, 19},
                      RangeCase{"IW1..A1", 1, 256, 0, 0, 0},          // column 257
                      RangeCase{"ZZ1..A1", 1, 701, 0, 0, 0},
                      RangeCase{"A0..B1", 1, 0, 0xFFFF, 1, 0},        // row 0
                      RangeCase{"A8193..B1", 1, 0, 8192, 1, 0},
                      RangeCase{"A65537..B1", 1, 0, 0, 1, 0},         // checked whole, kept as low 16 bits
                      RangeCase{"A99999999999999999999..B1", 1, 0, 0xFFFE, 1, 0},
                      RangeCase{"AAA1..B2", 1, 26, 0xFFFF, 26, 0xFFFF},  // third letter unread: no row
                      RangeCase{"X..Y", 1, 23, 0xFFFF, 24, 0xFFFF}, RangeCase{"1..2", 1, 0xFFFF, 0, 0xFFFF, 1},
                      RangeCase{"", 1, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}));

}  // namespace
