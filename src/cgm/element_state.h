// What elements do to the decoder's own state beyond the values their layouts store, and all of
// it for a reader that follows a metafile without converting it.
#pragma once

struct Decoder;
struct MetafileDefaults;

// ASPECT SOURCE FLAGS: pairs of flag number and value, each value kept for a flag 0..17.
void store_aspect_source_flags(Decoder& d);
// TEXT ALIGNMENT's horizontal and vertical alignment (the continuous ones are not kept).
void store_text_alignment(Decoder& d);

// An element framed by `d`: the values its layout stores, and BEGIN METAFILE's and BEGIN PICTURE's
// defaults, VDC EXTENT's reduction, METAFILE DEFAULTS REPLACEMENT's contents, ASPECT SOURCE FLAGS and
// TEXT ALIGNMENT; the decoder's state after it is the one a conversion's decoder has.
void follow_element_state(Decoder& d, MetafileDefaults& m);
