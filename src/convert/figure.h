// Figures: between BEGIN FIGURE and END FIGURE the outlines of primitives gather into regions of
// one filled shape instead of being written one by one. Open shapes extend the boundary being
// drawn; closed shapes end it and add themselves as a region of their own.
#pragma once
#include <cstdint>

#include "fmt/shape_record.h"

struct Session;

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

// An empty figure begins; one already open goes on.
void open_figure(FigureState& f);
// The boundary being drawn becomes a region; an empty boundary or one of a single point is dropped.
void close_figure_boundary(FigureState& f);
// Inside a figure these take the pending shape's points and give true; outside they give false
// and leave the shape to be written.
bool add_open_shape_to_figure(Session& s);
bool add_closed_shape_to_figure(Session& s);
// Writes every region of an open figure as one closed shape under the fill and edge pen, and ends
// the figure. Nothing happens when no figure is open.
void write_figure(Session& s);
