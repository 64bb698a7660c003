// The codes an FMT graph object carries, in words and in numbers: colours, line styles, widths,
// fonts and alignments; 16.16 values and cell references as text.
#pragma once
#include <cstdint>
#include <string>

// "red", "none" for 0xFF / 0xFFFF, "colour 9" for codes outside 0..7.
std::string colour_name(int code);
// "#ff0000" for a graph colour code 0..7 (4 x red + 2 x green + blue); empty for any other code.
std::string colour_rgb(int code);

// "solid", "dash", "dot", "dash-dot", "dash-dot-dot", else "style N".
std::string line_style_name(int code);
// SVG stroke-dasharray in frame units for a line style code; empty for solid lines.
std::string line_style_dashes(int code);
// Stroke width in frame units for a width code (codes above 4 are drawn as 4).
int line_width_units(int code);

// Nominal height in points of font 0..7, 0 for any other number.
int font_points(int font);
// Font size in frame units: the frame's 4096 units stand for about 302 points.
int font_units(int font);

// "left" (4), "centre" (1), "right" (5), else "alignment N".
std::string alignment_name(int code);
// SVG text-anchor for an alignment code; "start" for unknown codes.
const char* alignment_anchor(int code);

// A signed 16.16 value written exactly in decimal, with at least one fraction digit: "1.0", "-0.5".
std::string fixed_decimal(int32_t raw);
// Worksheet cell name of a 0-based column and row: (0, 0) is "A1", (26, 9) "AA10".
std::string cell_name(uint16_t column, uint16_t row);
