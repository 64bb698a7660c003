#include "convert/attribute_pens.h"

#include "cgm/decoder_state.h"
#include "convert/colour_table.h"
#include "geometry/divisor.h"
#include "geometry/fixed_arith.h"
#include "geometry/frame_transform.h"

namespace {

// Graph line style by CGM line type 0..6.
constexpr int16_t kLineStyleTable[7] = {0, 0, 1, 2, 5, 4, 0};

struct TypeAndColour {
    int16_t type, colour;
};
struct FillBundle {
    int16_t interior_style, colour;
};

// The five predefined bundles; line, marker, text and edge bundles share one shape.
constexpr TypeAndColour kLineBundles[5] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
constexpr TypeAndColour kMarkerBundles[5] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
constexpr int16_t kTextBundleColours[5] = {1, 2, 3, 4, 5};
constexpr TypeAndColour kEdgeBundles[5] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
constexpr FillBundle kFillBundles[5] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {3, 3}};

// Aspect source flags that the resolution consults.
enum AspectFlag {
    asf_line_type = 0,
    asf_line_width = 1,
    asf_line_colour = 2,
    asf_marker_type = 3,
    asf_marker_colour = 5,
    asf_text_colour = 10,
    asf_interior_style = 11,
    asf_fill_colour = 12,
    asf_edge_type = 15,
    asf_edge_width = 16,
    asf_edge_colour = 17,
};
// Every index, negative ones included, selects one of the five entries. Looked up only where an
// aspect source flag selects the bundle: the index takes two divisions.
int bundle_entry(int16_t index) { return ((index % 5) + 5) % 5; }

// Types below the table draw as dashes, types above it as solid lines.
int16_t line_style_of(int16_t type) {
    if (type < 0) type = 2;
    if (type > 6) type = 0;
    return kLineStyleTable[type];
}

// Height of the VDC extent in reduced units, as a 16-bit divisor.
int16_t extent_height(const PictureState& p) {
    int32_t h = int32_t{p.vdc_extent[1]} - int32_t{p.vdc_extent[3]};
    if (h < 0) h = -h;
    return low16(h);
}

}  // namespace

bool from_bundle(const PictureState& p, int flag) { return p.aspect_source_flags[flag] != 0; }

int16_t horizontal_code(int16_t horizontal, int16_t path) {
    switch (horizontal) {
        case 0:
            // The normal alignment follows the text path: right-running text is left aligned.
            switch (path) {
                case 1: return 5;
                case 2:
                case 3: return 1;
                default: return 4;
            }
        case 2:
        case 4: return 1;
        case 3: return 5;
        default: return 4;
    }
}


int16_t line_width_code(const PictureState& p, int16_t width, bool scaled) {
    const int16_t frame = kFrameMax;
    int16_t x;
    if (scaled) {
        x = static_cast<int16_t>(mul_div(width, frame, 1000) >> 7);
    } else {
        if (width == 1) return 0;
        x = mul_div(width, static_cast<int16_t>(frame / 4), extent_height(p));
    }
    const int16_t code = static_cast<int16_t>(x / 10);
    return code > 4 ? int16_t{4} : code;
}

namespace {

// The type size of a size in frame units.
int16_t type_size_of_frame_size(int16_t x) {
    if (x < 0) x = static_cast<int16_t>(-x);  // mul_div never gives -32768
    constexpr Divisor k95 = make_divisor(95);
    return mul_div(x, 448, k95);
}

}  // namespace

int16_t type_size(const PictureState& p, int16_t size, bool scaled) {
    const int16_t frame = kFrameMax;
    return type_size_of_frame_size(scaled ? static_cast<int16_t>(mul_div(size, frame, 100) >> 7)
                                          : mul_div(size, frame, extent_height(p)));
}

void resolve_line_pen(ResolvedPens& r, ColourTable& t, const DescriptorState& d, const PictureState& p) {
    if (!r.line_changed) return;
    r.line_changed = false;
    auto bundle = [&p] { return kLineBundles[bundle_entry(p.line_bundle_index)]; };
    r.line_colour = from_bundle(p, asf_line_colour) ? bundle().colour : colour_code(t, d, p, p.line_colour);
    r.line_style = line_style_of(from_bundle(p, asf_line_type) ? bundle().type : p.line_type);
    r.line_width = from_bundle(p, asf_line_width) ? int16_t{0} : line_width_code(p, p.line_width, p.line_width_mode != 0);
}

void resolve_marker_pen(ResolvedPens& r, ColourTable& t, const DescriptorState& d, const PictureState& p) {
    if (!r.marker_changed) return;
    r.marker_changed = false;
    auto bundle = [&p] { return kMarkerBundles[bundle_entry(p.marker_bundle_index)]; };
    r.marker_type = from_bundle(p, asf_marker_type) ? bundle().type : p.marker_type;
    r.marker_colour = from_bundle(p, asf_marker_colour) ? bundle().colour : colour_code(t, d, p, p.marker_colour);
    r.marker_size = type_size(p, p.marker_size, p.marker_size_mode != 0);
}

void resolve_text_pen(ResolvedPens& r, ColourTable& t, const DescriptorState& d, const PictureState& p) {
    if (!r.text_changed) return;
    r.text_changed = false;
    r.text_colour = from_bundle(p, asf_text_colour) ? kTextBundleColours[bundle_entry(p.text_bundle_index)]
                                                    : colour_code(t, d, p, p.text_colour);
    const int16_t extent = extent_height(p);
    if (r.character_size_known && r.sized_height == p.character_height && r.sized_extent == extent) return;
    if (!r.character_size_known || r.sized_extent != extent) r.extent_divisor = make_divisor(extent);
    // Always a VDC value: type_size(p, p.character_height, false) by the kept divisor.
    r.character_size = type_size_of_frame_size(mul_div(p.character_height, kFrameMax, r.extent_divisor));
    r.character_size_known = true;
    r.sized_height = p.character_height;
    r.sized_extent = extent;
}

void resolve_fill_pen(ResolvedPens& r, ColourTable& t, const DescriptorState& d, const PictureState& p) {
    if (!r.fill_changed) return;
    r.fill_changed = false;
    auto edge_bundle = [&p] { return kEdgeBundles[bundle_entry(p.edge_bundle_index)]; };
    auto fill_bundle = [&p] { return kFillBundles[bundle_entry(p.fill_bundle_index)]; };
    r.edge_style = line_style_of(from_bundle(p, asf_edge_type) ? edge_bundle().type : p.edge_type);
    r.edge_width = from_bundle(p, asf_edge_width) ? int16_t{0} : line_width_code(p, p.edge_width, p.edge_width_mode != 0);
    r.edge_colour = from_bundle(p, asf_edge_colour) ? edge_bundle().colour : colour_code(t, d, p, p.edge_colour);
    r.edge_visible = p.edge_visibility;
    r.interior_style = from_bundle(p, asf_interior_style) ? fill_bundle().interior_style : p.interior_style;
    r.fill_colour = from_bundle(p, asf_fill_colour) ? fill_bundle().colour : colour_code(t, d, p, p.fill_colour);
}
