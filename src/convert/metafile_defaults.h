// METAFILE DEFAULTS REPLACEMENT: the picture state every BEGIN PICTURE of the metafile starts from.
#pragma once
#include <cstdint>

#include "cgm/decoder_state.h"
#include "cgm/metafile_reader.h"

struct Session;

// The contained elements are read from their first 64 KiB; the rest of the element is passed over.
constexpr uint32_t kDefaultsContentsSize = 65536;

struct MetafileDefaults {
    PictureState picture;       // what BEGIN PICTURE copies
    bool holds_extent = false;  // a VDC EXTENT among them, which BEGIN PICTURE composes
    uint8_t contents[kDefaultsContentsSize] = {};  // the element being applied
    ReaderPlace file;           // where the file's reader stands meanwhile
};

// The fixed defaults back, as at BEGIN METAFILE and at the start of a file.
void reset_metafile_defaults(MetafileDefaults& m);
// METAFILE DEFAULTS REPLACEMENT: its picture descriptor, control and attribute elements are run from
// the defaults in force, and what they leave is the new defaults. `run_by_row` decodes and runs one
// framed element as its row in the element table says (the table's own handler passes it).
void apply_metafile_defaults(Session& s, void (*run_by_row)(Session&));
// Handler of BEGIN METAFILE.
void begin_metafile(Session& s);
