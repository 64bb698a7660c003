// A one-picture metafile around the elements of a test, with the attribute elements it needs,
// and the object records that its conversion writes.
#pragma once
#include <string>
#include <vector>

#include "support/convert.h"
#include "support/fmt_records.h"

namespace picture {

// Attribute and descriptor elements with the default precisions: indices and enumerations of
// 16 bits, colour indices and components of 8 bits, VDC integers of 16 bits.
inline Bytes index16(int v) { return Params().i16(v).bytes; }
inline Bytes colour_index(int i) { return Params().i8(i).bytes; }
inline Bytes rgb(int r, int g, int b) { return Params().i8(r).i8(g).i8(b).bytes; }

struct Picture {
    CgmBuilder b;
    explicit Picture(const std::string& metafile_name = "T") { b.begin_metafile(metafile_name); }
    // Elements between BEGIN METAFILE and BEGIN PICTURE (metafile descriptor).
    Picture& descriptor(int cls, int id, const Bytes& p) {
        b.element(cls, id, p);
        return *this;
    }
    // Opens the picture with the extent that maps VDC onto the frame one to one.
    Picture& begin() {
        b.begin_picture("P");
        b.identity_extent();
        b.begin_picture_body();
        return *this;
    }
    // Opens the picture with an extent whose y runs upward, as the matrices of texts are built for:
    // VDC (x, y) is frame (x, 4095 - y).
    Picture& begin_upright() {
        b.begin_picture("P");
        b.vdc_extent(0, 0, 4095, 4095);
        b.begin_picture_body();
        return *this;
    }
    Picture& el(int cls, int id, const Bytes& p = {}) {
        b.element(cls, id, p);
        return *this;
    }
    Picture& el(int cls, int id, const Params& p) { return el(cls, id, p.bytes); }
    Bytes bytes() {
        CgmBuilder done = b;
        done.end_picture();
        done.end_metafile();
        return done.bytes();
    }
};

inline Params points(const std::vector<std::pair<int, int>>& pts) {
    Params p;
    for (auto [x, y] : pts) p.point(x, y);
    return p;
}

inline std::vector<std::pair<int16_t, int16_t>> pts16(const std::vector<std::pair<int, int>>& pts) {
    std::vector<std::pair<int16_t, int16_t>> out;
    for (auto [x, y] : pts) out.emplace_back(static_cast<int16_t>(x), static_cast<int16_t>(y));
    return out;
}

inline std::vector<FmtRecord> objects(Picture& p) { return object_records(convert(p.bytes())); }

// Class 4 and class 5 element ids used by the tests.
enum : int {
    kPolyline = 1, kDisjointPolyline = 2, kPolymarker = 3, kText = 4, kRestrictedText = 5, kAppendText = 6,
    kPolygon = 7, kPolygonSet = 8, kRectangle = 11,
};
enum : int {
    kLineBundleIndex = 1, kLineType = 2, kLineWidth = 3, kLineColour = 4, kMarkerType = 6, kMarkerSize = 7,
    kMarkerColour = 8, kTextColour = 14, kCharacterHeight = 15, kCharacterOrientation = 16, kTextPath = 17,
    kTextAlignment = 18, kInteriorStyle = 22, kFillColour = 23, kEdgeType = 27, kEdgeWidth = 28,
    kEdgeColour = 29, kEdgeVisibility = 30, kColourTable = 34, kAspectSourceFlags = 35,
};

// Fill colour index 4 (code 4), edge colour index 2 (code 1), edge type dash (style 1), edge width
// 5.0 (code 2), with the given interior style and edge visibility.
inline Picture& fill_attributes(Picture& p, int interior, int edge_visible) {
    return p.el(5, kInteriorStyle, index16(interior))
        .el(5, kFillColour, colour_index(4))
        .el(5, kEdgeColour, colour_index(2))
        .el(5, kEdgeType, index16(2))
        .el(5, kEdgeWidth, Params().fixed16(5, 0))
        .el(5, kEdgeVisibility, index16(edge_visible));
}

// TEXT, APPEND TEXT: the final flag and one string piece.
inline Params text_params(int x, int y, bool final_piece, const std::string& s) {
    return Params().point(x, y).i16(final_piece ? 1 : 0).string(s);
}
inline Params append_params(bool final_piece, const std::string& s) {
    return Params().i16(final_piece ? 1 : 0).string(s);
}

}  // namespace picture
