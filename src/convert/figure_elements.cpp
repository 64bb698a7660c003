#include "convert/figure_elements.h"

#include "convert/figure.h"
#include "convert/session.h"

void begin_figure(Session& s) { open_figure(s.figure); }

// Without an open figure there is nothing to write.
void end_figure(Session& s) { write_figure(s); }

void new_region(Session& s) {
    if (s.figure.open) close_figure_boundary(s.figure);
}
