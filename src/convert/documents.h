// The documents a conversion writes: where they go, their header and end record, and the switch to
// a new document at each picture after the first.
#pragma once
#include <cstddef>
#include <cstdint>

#include "convert/document_target.h"
#include "fmt/document_header.h"

struct Session;


// The signs of the graph name between "<" and ">", at most kGraphNameLength: the document's base
// name without its extension, each character one sign of the graph's set. For document `number`
// 2 and on, a "-k" that ends the name is kept, and the part before it is cut to make room.
size_t graph_name(const char* name, uint32_t number, uint8_t (&signs)[kGraphNameLength]);
// The header with the graph name from the document's name, and the pen of a fresh document.
void start_document(Session& s, const char* name, uint32_t number);
// Document `number` of the target, begun when the target takes it.
void open_document(Session& s, uint32_t number);
// The end record of the open document, if one is open, and the target told how it went.
void finish_document(Session& s);
// BEGIN PICTURE's part: counts the file's pictures, and gives each after the first a document of
// its own when the target wants one per picture.
void begin_picture_document(Session& s);
