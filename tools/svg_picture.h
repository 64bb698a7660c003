// The picture of an FMT graph document as an SVG image of its 4096 x 4096 frame.
#pragma once
#include <string>

#include "fmt_document_reader.h"

// Width and height of the image in pixels; the view box is always the whole frame.
constexpr int kSvgPixels = 1024;

// Every shape and text record of the document in record order, over a white frame.
std::string svg_picture(const FmtDocument& doc);

// The Unicode character of a byte of the graph character set: Latin-1 with the places that the
// converter's character table gives other meanings (6 a horizontal line, 153 "no counterpart",
// 173 pi, 174 and 190 the inequality signs, 175 division), U+FFFD for control bytes.
unsigned graph_character(unsigned char c);

// Text bytes of the graph character set as XML character data: markup characters escaped, bytes
// above 127 and control bytes as character references.
std::string xml_text(const std::string& bytes);
