// Figures: between BEGIN FIGURE and END FIGURE the outlines of primitives gather into regions of
// one filled shape instead of being written one by one. Open shapes extend the boundary being
// drawn; closed shapes end it and add themselves as a region of their own.
#pragma once
#include <cstdint>

#include "convert/figure_state.h"

struct Session;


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
