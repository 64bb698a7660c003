// Handlers of POLYGON and POLYGON SET.
#pragma once

struct Session;

void convert_polygon(Session& s);
void convert_polygon_set(Session& s);
