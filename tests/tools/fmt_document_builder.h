// Builds FMT graph documents byte by byte for the tools' tests: the 144-byte header, shape and
// text object records, the end record; every number little-endian.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fmt/fmt_layout.h"

class FmtBuilder {
public:
    using Points = std::vector<std::pair<int, int>>;

    // The three header records, with the graph name field "<NAME>" and the cell range.
    FmtBuilder& header(const std::string& name = "TEST", int c1 = 0, int r1 = 0, int c2 = 7, int r2 = 19) {
        FmtDocumentHeader h = fmt_header_template();
        std::string field = "<" + name + ">";
        for (size_t i = 0; i < kFmtGraphNameSize; ++i) h.graph_name[i] = i < field.size() ? static_cast<uint8_t>(field[i]) : 0;
        const int range[4] = {c1, r1, c2, r2};
        for (int i = 0; i < 4; ++i) h.range[i].set(static_cast<uint16_t>(range[i]));
        return record(h);
    }

    // A shape record of points given relative to the centre, as the writer stores them.
    FmtBuilder& shape(int centre_x, int centre_y, const Points& relative, int outline, int fill, int style = 0,
                      int width = 0) {
        FmtShapeRecord r{};
        object(r.frame, r.object, kFmtShape, kFmtShapeFixedLength + 4 * relative.size(), {0x10000, 0, 0, 0x10000},
               centre_x, centre_y);
        r.object.form[0] = 1;
        r.object.outline_colour = static_cast<uint8_t>(outline);
        r.object.fill.set(static_cast<uint16_t>(fill));
        r.point_count.set(static_cast<uint16_t>(relative.size()));
        r.line_style = static_cast<uint8_t>(style);
        r.line_width = static_cast<uint8_t>(width);
        record(r);
        for (auto [x, y] : relative) word(x), word(y);
        return *this;
    }

    // A shape given by frame points: the centre of their box is worked out as the writer does.
    FmtBuilder& frame_shape(const Points& points, int outline, int fill, int style = 0, int width = 0) {
        int min_x = 4096, max_x = 0, min_y = 4096, max_y = 0;
        for (auto [x, y] : points) {
            min_x = x < min_x ? x : min_x, max_x = x > max_x ? x : max_x;
            min_y = y < min_y ? y : min_y, max_y = y > max_y ? y : max_y;
        }
        int cx = (min_x + max_x + 1) >> 1, cy = (min_y + max_y + 1) >> 1;
        Points relative;
        for (auto [x, y] : points) relative.emplace_back(x - cx, y - cy);
        return shape(cx, cy, relative, outline, fill, style, width);
    }

    // A text record; the matrix holds raw 16.16 values m0, m1, m2, m3.
    FmtBuilder& text(int x, int y, const std::string& bytes, int colour = 0, int font = 0, int alignment = 4,
                     std::vector<int32_t> matrix = {0x10000, 0, 0, 0x10000}) {
        FmtTextRecord r{};
        object(r.frame, r.object, kFmtText, kFmtTextFixedLength + bytes.size(), matrix, x, y);
        r.object.form[0] = 4;
        r.object.form[1] = 6;
        r.object.outline_colour = kFmtNoOutline;
        r.object.text_colour = static_cast<uint8_t>(colour);
        r.object.fill.set(kFmtNoFill);
        r.font = static_cast<uint8_t>(font);
        r.alignment = static_cast<uint8_t>(alignment);
        record(r);
        for (char c : bytes) byte(static_cast<uint8_t>(c));
        byte(0);
        return *this;
    }

    FmtBuilder& end() {
        FmtRecordFrame f{};
        f.type.set(kFmtEnd);
        return record(f);
    }
    FmtBuilder& raw(const std::vector<uint8_t>& bytes) {
        data_.insert(data_.end(), bytes.begin(), bytes.end());
        return *this;
    }

    const std::vector<uint8_t>& bytes() const { return data_; }
    size_t size() const { return data_.size(); }

private:
    template <typename Record>
    FmtBuilder& record(const Record& r) {
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&r);
        data_.insert(data_.end(), bytes, bytes + sizeof r);
        return *this;
    }
    static void object(FmtRecordFrame& frame, FmtObjectHead& head, uint16_t kind, size_t length,
                       const std::vector<int32_t>& matrix, int x, int y) {
        frame.type.set(kFmtObject);
        frame.length.set(static_cast<uint16_t>(length));
        head.kind.set(kind);
        for (size_t i = 0; i < 4 && i < matrix.size(); ++i) head.matrix[i].set(static_cast<uint32_t>(matrix[i]));
        head.x.set(static_cast<uint16_t>(x));
        head.y.set(static_cast<uint16_t>(y));
    }
    void word(int w) {
        byte(static_cast<uint8_t>(w & 0xFF));
        byte(static_cast<uint8_t>((w >> 8) & 0xFF));
    }
    void byte(uint8_t b) { data_.push_back(b); }
    std::vector<uint8_t> data_;
};
