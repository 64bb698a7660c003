// cgm: reading binary metafiles. Frames elements into partitions and decodes their parameters under
// the precisions the file declares; knows nothing of what the elements draw.
#pragma once

#include "cgm/decoder_state.h"
#include "cgm/element_header.h"
#include "cgm/metafile_reader.h"

// The decoder's records for one metafile at a time: the source, the element being read, and the
// values that descriptor, control and attribute elements have set.
struct Decoder {
    MetafileReader reader;
    ElementHeader header;
    DescriptorState descriptor;
    PictureState picture = zero_picture_state();
};
