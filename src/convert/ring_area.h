// Several rings filled as one area by the even-odd rule, so that a ring inside another is a hole,
// and the closed outlines of single rings. A ring is a run of frame points whose last point joins
// its first; rings lie one after another in one array, ring k ending at ends[k].
#pragma once
#include <cstdint>

#include "fmt/shape_record.h"

struct FmtWriter;

struct RingList {
    const FramePoint* points = nullptr;
    const uint16_t* ends = nullptr;
    uint16_t rings = 0;
};

// One record, filled with the pen's fill colour and outlined in `outline` (-1 none): the first
// ring's points, then for each later ring the first ring's first point, the ring and its first
// point again, then the first point twice more to close. The way out to each later ring and back
// is travelled both ways, so it adds no area; a single ring gives its points closed twice. When
// that would pass a record's 1024 points, each ring becomes such a record of its own instead,
// its points cut at 1024.
void write_ring_area(FmtWriter& w, PendingObject& p, const PenState& pen, const RingList& rings, int16_t outline);
// One unfilled record of a ring's points closed once, outlined with the pen.
void write_ring_outline(FmtWriter& w, PendingObject& p, const PenState& pen, const FramePoint* points,
                        uint16_t n);
// One unfilled open record along `edges` edges of a ring of `n` points, from its point `first`
// on, round past the ring's last point to its first; cut at 1024.
void write_ring_run(FmtWriter& w, PendingObject& p, const PenState& pen, const FramePoint* points, uint16_t n,
                    uint16_t first, uint16_t edges);
