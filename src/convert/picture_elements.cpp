#include "convert/picture_elements.h"

#include "cgm/picture_defaults.h"
#include "convert/attribute_elements.h"
#include "convert/documents.h"
#include "convert/figure.h"
#include "convert/session.h"
#include "convert/vdc_extent.h"

void begin_picture(Session& s) {
    write_figure(s);  // a figure the last picture left open, into its own document
    begin_picture_document(s);
    // The fixed defaults, or what a replacement made of them; until a VDC EXTENT says otherwise, the
    // metafile's default extent: the one its defaults replacement gave, or that of its VDC TYPE.
    begin_picture_state(s.decoder, s.defaults);
    set_line_colour(s.shape_pen, 0);
    mark_line_changed(s);
    mark_marker_changed(s);
    mark_text_changed(s);
    mark_fill_changed(s);
    push_transform(s.transform_stack, s.transform);
    frame_vdc_extent(s.transform, s.transform_stack, s.decoder.picture.vdc_extent);
}

void end_picture(Session& s) {
    write_figure(s);  // a figure that END FIGURE did not close is written before the picture ends
    pop_transform(s.transform_stack, s.transform);
}
