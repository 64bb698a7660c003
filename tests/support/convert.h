// Runs a metafile built in the test through the whole conversion, into memory.
#pragma once
#include <memory>

#include "cgm/element_framing.h"
#include "cgm_builder.h"
#include "convert/attribute_elements.h"
#include "convert/attribute_pens.h"
#include "convert/circle_elements.h"
#include "convert/circular_arc_elements.h"
#include "convert/colour_table.h"
#include "convert/conversion.h"
#include "convert/documents.h"
#include "convert/element_table.h"
#include "convert/line_elements.h"
#include "convert/path_building.h"
#include "convert/pens.h"
#include "convert/picture_elements.h"
#include "convert/polygon_elements.h"
#include "convert/shape_endings.h"
#include "convert/text_elements.h"
#include "convert/text_fonts.h"
#include "convert/vdc_extent.h"
#include "fmt/character_table.h"
#include "fmt/fmt_layout.h"
#include "convert/session.h"

inline bool append_to_bytes(void* context, const uint8_t* data, size_t size) {
    auto* out = static_cast<Bytes*>(context);
    out->insert(out->end(), data, data + size);
    return true;
}

// A fresh set of records on the heap (the session is large), as at the start of a run.
inline std::unique_ptr<Session> fresh_session() {
    auto s = std::make_unique<Session>();
    reset_session(*s);
    return s;
}

// Converts with the given session (so a test can convert several files in one run, or look at the
// state afterwards); gives the whole document, header included.
inline Bytes convert_with(Session& s, const Bytes& cgm, const char* output_name = "TEST.FMT") {
    Bytes out;
    convert_memory(s, cgm.data(), cgm.size(), output_name, append_to_bytes, &out);
    return out;
}

inline Bytes convert(const Bytes& cgm, const char* output_name = "TEST.FMT") {
    auto s = fresh_session();
    return convert_with(*s, cgm, output_name);
}
