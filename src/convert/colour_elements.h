// Handlers of COLOUR TABLE and BACKGROUND COLOUR.
#pragma once

struct Session;

void apply_colour_table(Session& s);
// A black background is drawn as a rectangle of colour 0 over the whole frame.
void apply_background_colour(Session& s);
