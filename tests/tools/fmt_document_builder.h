// Builds FMT graph documents byte by byte for the tools' tests: the 144-byte header, shape and
// text object records, the end record; every number little-endian.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class FmtBuilder {
public:
    using Points = std::vector<std::pair<int, int>>;

    // The three header records, with the graph name field "<NAME>" and the cell range.
    FmtBuilder& header(const std::string& name = "TEST", int c1 = 0, int r1 = 0, int c2 = 7, int r2 = 19) {
        word(0x0000), word(2), word(0x8006);
        word(0x00B7), word(104);
        std::string field = "<" + name + ">";
        for (size_t i = 0; i < 16; ++i) byte(i < field.size() ? static_cast<uint8_t>(field[i]) : 0);
        word(c1), word(r1), word(c2), word(r2), word(1), word(3);
        for (int i = 0; i < 76; ++i) byte(0);
        word(0x00C0), word(26);
        for (int v : {0, 100, 100, 0, 1, 2, 3, 4, 5, 6, 7, 3, 0xFFFF}) word(v);
        return *this;
    }

    // A shape record of points given relative to the centre, as the writer stores them.
    FmtBuilder& shape(int centre_x, int centre_y, const Points& relative, int outline, int fill, int style = 0,
                      int width = 0) {
        word(0xBF), word(static_cast<int>(44 + 4 * relative.size())), word(2);
        identity();
        word(0), word(centre_x), word(0), word(centre_y), word(0), word(0);
        byte(1), byte(0), word(0), byte(static_cast<uint8_t>(outline)), byte(0), word(fill);
        word(static_cast<int>(relative.size()));
        byte(static_cast<uint8_t>(style)), byte(static_cast<uint8_t>(width)), byte(0), byte(0);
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
        word(0xBF), word(static_cast<int>(53 + bytes.size())), word(7);
        for (int32_t m : matrix) word(static_cast<int>(m & 0xFFFF)), word(static_cast<int>(static_cast<uint32_t>(m) >> 16));
        word(0), word(x), word(0), word(y), word(0), word(0);
        byte(4), byte(6), word(0), byte(0xFF), byte(static_cast<uint8_t>(colour)), word(0xFFFF);
        word(0), word(0), byte(static_cast<uint8_t>(font)), byte(static_cast<uint8_t>(alignment));
        word(0), word(0), word(0), word(0);
        for (char c : bytes) byte(static_cast<uint8_t>(c));
        byte(0);
        return *this;
    }

    FmtBuilder& end() {
        word(1), word(0);
        return *this;
    }
    FmtBuilder& raw(const std::vector<uint8_t>& bytes) {
        data_.insert(data_.end(), bytes.begin(), bytes.end());
        return *this;
    }

    const std::vector<uint8_t>& bytes() const { return data_; }
    size_t size() const { return data_.size(); }

private:
    void identity() {
        for (int w : {0, 1, 0, 0, 0, 0, 0, 1}) word(w);
    }
    void word(int w) {
        byte(static_cast<uint8_t>(w & 0xFF));
        byte(static_cast<uint8_t>((w >> 8) & 0xFF));
    }
    void byte(uint8_t b) { data_.push_back(b); }
    std::vector<uint8_t> data_;
};
