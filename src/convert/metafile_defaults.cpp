/*
 * Runs the elements contained in a defaults replacement through a callback, then marks line,
 * marker, text and fill as changed so that no pen resolved under the old defaults stays in use.
 */
#include "convert/metafile_defaults.h"

#include "cgm/picture_defaults.h"
#include "convert/attribute_elements.h"
#include "convert/session.h"
#include "convert/text_encoding_elements.h"

namespace {

struct Contained {
    Session& session;
    void (*run_by_row)(Session&);
};

void run_contained(void* context) {
    Contained& c = *static_cast<Contained*>(context);
    c.run_by_row(c.session);
}

}  // namespace

void apply_metafile_defaults(Session& s, void (*run_by_row)(Session&)) {
    Contained contained{s, run_by_row};
    // The callback's context is a local of this function, so its address must not be kept beyond
    // the call.
    replace_metafile_defaults(s.decoder, s.defaults, run_contained, &contained);
    // The picture state in force is now the new defaults, every group's pen with it.
    mark_line_changed(s);
    mark_marker_changed(s);
    mark_text_changed(s);
    mark_fill_changed(s);
}

void begin_metafile(Session& s) {
    reset_metafile_defaults(s.defaults);
    note_metafile_name(s);
}
