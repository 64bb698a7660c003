// The record of a POLYGON SET's sub-polygons, gathered before any is written.
#pragma once
#include <cstdint>

#include "fmt/shape_record.h"

// A set holds at most this many points over at most this many sub-polygons; a larger set is
// written in parts of whole sub-polygons, and a single sub-polygon larger than the store keeps its
// first points.
constexpr uint16_t kSetPoints = 8192;
constexpr uint16_t kSetRings = 1024;

struct PolygonSetState {
    uint16_t count = 0;     // points held, of every sub-polygon
    uint16_t rings = 0;     // sub-polygons ended; sub-polygon k ends at ends[k]
    bool dropping = false;  // the current sub-polygon has outgrown the store
    uint16_t ends[kSetRings] = {};
    FramePoint points[kSetPoints] = {};
    uint8_t edge_visible[kSetPoints] = {};  // of the edge leaving each point (1 drawn, 0 hidden)
};
