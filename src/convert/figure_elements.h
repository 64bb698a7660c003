// Handlers of BEGIN FIGURE, END FIGURE and NEW REGION.
#pragma once

struct Session;

void begin_figure(Session& s);
void end_figure(Session& s);
void new_region(Session& s);
