// The open figure's record: the regions gathered between BEGIN FIGURE and END FIGURE.
#pragma once
#include <cstdint>

#include "fmt/shape_record.h"

// A figure holds at most this many points, over at most this many regions; what comes later is
// dropped, as points past the end of a full record are.
constexpr uint16_t kFigurePoints = 16384;
constexpr uint16_t kFigureRegions = 1024;

struct FigureState {
    bool open = false;
    uint16_t count = 0;           // points held, of every region
    uint16_t boundary_start = 0;  // first point of the boundary being drawn
    uint16_t regions = 0;         // regions ended; region k ends at region_ends[k]
    uint16_t region_ends[kFigureRegions] = {};
    FramePoint points[kFigurePoints] = {};
};
