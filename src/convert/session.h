// convert: turning a metafile's elements into graph objects — the element table and its handlers,
// pictures, pens, paths and the per-file conversion. The only layer that sees every record.
#pragma once

#include "cgm/decoder.h"
#include "cgm/picture_defaults.h"
#include "cgm/string_parameter.h"
#include "cgm/text_encoding.h"
#include "convert/attribute_pens.h"
#include "convert/colour_table.h"
#include "convert/document_target.h"
#include "convert/figure_state.h"
#include "convert/path_building.h"
#include "convert/polygon_set_state.h"
#include "convert/text_state.h"
#include "fmt/document_header.h"
#include "fmt/fmt_writer.h"
#include "fmt/shape_record.h"
#include "fmt/text_record.h"
#include "geometry/frame_transform.h"

// Every record of a conversion, one instance each for the run, gathered so that a test can start
// from a fresh set. Nothing here is allocated while a file is converted.
struct Session {
    Decoder decoder;
    MetafileDefaults defaults;  // of the metafile being read
    TextEncoding encoding;  // of the file's strings, as the file has declared it so far
    StringBytes string;     // the string parameter being read

    FrameTransform transform;
    TransformStack transform_stack;
    PathState path;

    FmtWriter writer;
    PenState shape_pen;  // the pen of the shape being written
    PendingObject pending;
    FigureState figure;  // the regions of an open BEGIN FIGURE
    PolygonSetState polygon_set;  // the sub-polygons of the POLYGON SET being read
    ColourTable colours;
    ResolvedPens resolved_pens;  // the attribute groups' pens, resolved when a group has changed
    TextPlacement text_placement;
    TextShape text_shape;  // the last text's font and matrix
    TextBuffer text;
    CellRange range;  // the cells every document's graph occupies
    UndeclaredText undeclared_text = UndeclaredText::cp437;  // the run's choice for undeclared strings

    DocumentTarget documents;  // where the file's documents go while it is converted
    uint32_t pictures = 0;     // BEGIN PICTUREs of the file so far
    // A BEGIN METAFILE has been read and its END METAFILE not yet: a file that ends here is cut short.
    bool inside_metafile = false;
};

// The path the primitives build: its points, mapped by the transform into the pending shape.
inline PathTarget path_target(Session& s) { return {s.path, s.transform, s.pending}; }

// A fresh set: every record at its start-of-run state, the default range.
void reset_session(Session& s);
