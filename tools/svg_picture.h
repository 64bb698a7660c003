// The picture of an FMT graph document as an SVG image of its 4096 x 4096 frame.
#pragma once
#include <string>

#include "fmt_document_reader.h"

// Width and height of the image in pixels; the view box is always the whole frame.
constexpr int kSvgPixels = 1024;

// Every shape and text record of the document in record order, over a white frame.
std::string svg_picture(const FmtDocument& doc);

// Text bytes of the graph character set as XML character data: markup characters escaped, bytes
// above 127 as character references (the set is read as Latin-1), control bytes as U+FFFD.
std::string xml_text(const std::string& bytes);
