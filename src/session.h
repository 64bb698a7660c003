// Every record of the converter, one instance each for the run, gathered so that a test can start
// from a fresh set. Nothing here is allocated while a file is converted.
#pragma once

#include "cgm/decoder_state.h"
#include "cgm/metafile_reader.h"
#include "driver/messages.h"
#include "driver/run_settings.h"
#include "fmt/attributes.h"
#include "fmt/fmt_writer.h"
#include "fmt/object_records.h"
#include "fmt/primitives.h"
#include "fmt/text_record.h"
#include "geometry/frame_transform.h"

struct Session {
    MessageTable messages;
    RunSettings settings;

    MetafileReader reader;
    ElementHeader header;
    DescriptorState descriptor;
    PictureState picture = zero_picture_state();

    FrameTransform transform;
    TransformStack transform_stack;
    PathState path;

    FmtWriter writer;
    PenState pen;
    PendingObject pending;
    ColourTable colours;
    ResolvedPens pens;
    TextPlacement text_placement;
    TextBuffer text;
};

// A fresh set: built-in messages, default range, every record at its start-of-run state.
void reset_session(Session& s);
