// Handlers of the straight-edged primitives, text and markers.
#pragma once
#include <cstdint>

struct Session;

constexpr uint16_t kTextBufferSize = 256;

struct TextBuffer {
    uint8_t bytes[kTextBufferSize + 1] = {};  // the text and its terminating NUL
    uint16_t length = 0;
    int16_t position_x = 0, position_y = 0;  // text position of the last TEXT or RESTRICTED TEXT
};

void convert_polyline(Session& s);
void convert_disjoint_polyline(Session& s);
void convert_polymarker(Session& s);
void convert_text(Session& s);
void convert_restricted_text(Session& s);
void convert_append_text(Session& s);
void convert_polygon(Session& s);
void convert_polygon_set(Session& s);
void convert_rectangle(Session& s);

bool is_filled(const Session& s);
void begin_polygon(Session& s);
void end_polygon(Session& s, bool close);
