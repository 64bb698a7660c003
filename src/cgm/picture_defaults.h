// The picture state every BEGIN PICTURE of a metafile starts from: the fixed defaults, or what a
// METAFILE DEFAULTS REPLACEMENT made of them.
#pragma once
#include <cstdint>

#include "cgm/decoder_state.h"
#include "cgm/metafile_reader.h"

struct Decoder;

// The contained elements are read from their first 64 KiB; the rest of the element is passed over.
constexpr uint32_t kDefaultsContentsSize = 65536;

struct MetafileDefaults {
    PictureState picture;       // what BEGIN PICTURE copies
    bool holds_extent = false;  // a VDC EXTENT among them, which BEGIN PICTURE takes
    uint8_t contents[kDefaultsContentsSize];  // the element being applied, as far as it was read
    ReaderPlace file;           // where the file's reader stands meanwhile
};

// The fixed defaults back, as at BEGIN METAFILE and at the start of a file.
void reset_metafile_defaults(MetafileDefaults& m);

// METAFILE DEFAULTS REPLACEMENT: its parameters framed as a file is, from the defaults in force.
// Of the contained elements only picture descriptor, control and attribute elements act: a VDC
// EXTENT is read and reduced here (the defaults then hold it), every other one goes to `run`.
// What they leave in the picture state is the new defaults, and the picture state in force.
void replace_metafile_defaults(Decoder& d, MetafileDefaults& m, void (*run)(void* context), void* context);

// BEGIN PICTURE's state: the metafile's defaults, and its extent (reduced by the picture's VDC TYPE
// when the defaults hold none).
void begin_picture_state(Decoder& d, const MetafileDefaults& m);
