// Handlers of POLYLINE, DISJOINT POLYLINE and RECTANGLE: the open lines and the axis-parallel box.
#pragma once

struct Session;

void convert_polyline(Session& s);
void convert_disjoint_polyline(Session& s);
void convert_rectangle(Session& s);
