// Builds binary metafiles byte by byte, for the tests and the benchmarks: elements in short or long
// form, partitions and the pad byte that ends an element of odd length. Header-only, so that every
// test and benchmark program writes the same bytes. Beside it, the same for clear text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using Bytes = std::vector<uint8_t>;

// Parameter bytes, big-endian as the metafile stores them.
struct Params {
    Bytes bytes;
    void clear() { bytes.clear(); }
    Params& i8(int v) { bytes.push_back(static_cast<uint8_t>(v)); return *this; }
    Params& i16(int v) { i8(v >> 8); return i8(v); }
    Params& i32(int64_t v) { i16(static_cast<int>(v >> 16)); return i16(static_cast<int>(v)); }
    Params& point(int x, int y) { i16(x); return i16(y); }  // 16-bit integer VDC
    Params& fixed16(int whole, unsigned fraction) { i16(whole); return i16(static_cast<int>(fraction)); }
    Params& f32(uint32_t ieee_bits) { return i32(ieee_bits); }
    // A string: length byte (or 255 and a 16-bit length), then the characters.
    Params& string(std::string_view text) {
        if (text.size() < 255) {
            i8(static_cast<int>(text.size()));
        } else {
            i8(255);
            i16(static_cast<int>(text.size()));
        }
        for (char c : text) i8(static_cast<uint8_t>(c));
        return *this;
    }
    Params& raw(std::initializer_list<int> values) {
        for (int v : values) i8(v);
        return *this;
    }
};

class CgmBuilder {
public:
    // One element: the command word (class << 12 | id << 5 | length), in short form when the
    // parameters fit in 30 bytes, else in long form (length 31) in partitions of at most `partition`
    // bytes (at most 32767), each after a word whose bit 15 announces another one.
    CgmBuilder& element(int cls, int id, const Bytes& params = {}, size_t partition = 32767) {
        if (params.size() <= 30 && partition >= 30) {
            word(static_cast<uint16_t>(cls << 12 | id << 5 | static_cast<int>(params.size())));
            append(params.data(), params.size());
            end_element(params.size());
            return *this;
        }
        word(static_cast<uint16_t>(cls << 12 | id << 5 | 31));
        size_t at = 0;
        do {
            size_t n = params.size() - at;
            if (n > partition) n = partition;
            bool more = at + n < params.size();
            word(static_cast<uint16_t>((more ? 0x8000 : 0) | n));
            append(params.data() + at, n);
            at += n;
        } while (at < params.size());
        end_element(params.size());
        return *this;
    }
    CgmBuilder& element(int cls, int id, const Params& params, size_t partition = 32767) {
        return element(cls, id, params.bytes, partition);
    }
    // Long form with the partition lengths given explicitly (0 allowed); lengths must add up.
    CgmBuilder& partitioned(int cls, int id, const Bytes& params, std::initializer_list<int> lengths) {
        word(static_cast<uint16_t>(cls << 12 | id << 5 | 31));
        size_t at = 0;
        size_t index = 0;
        for (int n : lengths) {
            bool more = ++index < lengths.size();
            word(static_cast<uint16_t>((more ? 0x8000 : 0) | n));
            append(params.data() + at, static_cast<size_t>(n));
            at += static_cast<size_t>(n);
        }
        end_element(at);
        return *this;
    }

    CgmBuilder& begin_metafile(const std::string& name = "") { return element(0, 1, Params().string(name)); }
    CgmBuilder& end_metafile() { return element(0, 2); }
    CgmBuilder& begin_picture(const std::string& name = "") { return element(0, 3, Params().string(name)); }
    CgmBuilder& begin_picture_body() { return element(0, 4); }
    CgmBuilder& end_picture() { return element(0, 5); }
    // VDC EXTENT with 16-bit integer corners.
    CgmBuilder& vdc_extent(int x1, int y1, int x2, int y2) { return element(2, 6, Params().point(x1, y1).point(x2, y2)); }
    // The extent that maps integer VDC onto the frame one to one.
    CgmBuilder& identity_extent() { return vdc_extent(0, 4095, 4095, 0); }

    CgmBuilder& raw(const Bytes& bytes) {
        append(bytes.data(), bytes.size());
        return *this;
    }
    const Bytes& bytes() const { return data_; }
    size_t size() const { return data_.size(); }
    // Drops what was written so far (a caller that streams a large metafile takes it in blocks).
    void clear() { data_.clear(); }
    Bytes release() { return std::move(data_); }

private:
    void word(uint16_t w) {
        data_.push_back(static_cast<uint8_t>(w >> 8));
        data_.push_back(static_cast<uint8_t>(w));
    }
    void append(const uint8_t* p, size_t n) { data_.insert(data_.end(), p, p + n); }
    // Only the element's end is padded, when its partitions add up to an odd length.
    void end_element(size_t length) {
        if (length % 2) data_.push_back(0);
    }
    Bytes data_;
};

// Elements of class 9, which no reader draws from, until the metafile is `size` bytes long (even,
// and at least its length now): puts what follows at a chosen place, such as a block's end.
inline void pad_to(CgmBuilder& b, size_t size) {
    while (b.bytes().size() + 32770 <= size) b.element(9, 0, Bytes(32766, 0));  // one partition: 4 + 32766
    while (b.bytes().size() + 32 <= size) b.element(9, 0, Bytes(30, 0));
    if (b.bytes().size() < size) b.element(9, 0, Bytes(size - b.bytes().size() - 2, 0));
}

// A metafile of `pictures` pictures, picture k holding k polylines, so that each document tells
// which picture it holds by its number of shapes.
inline Bytes metafile_of_pictures(int pictures) {
    CgmBuilder b;
    b.begin_metafile("M");
    for (int k = 1; k <= pictures; ++k) {
        b.begin_picture("P" + std::to_string(k)).identity_extent().begin_picture_body();
        for (int line = 0; line < k; ++line) b.element(4, 1, Params().point(10 * line, 0).point(10 * line, 100));
        b.end_picture();
    }
    return b.end_metafile().bytes();
}

// Writes clear-text metafiles (ISO/IEC 8632-4), one element a line: a case written in both
// encodings must convert to the same document.
class ClearTextBuilder {
public:
    // One element: its name and parameters as the encoding writes them, then the terminator.
    ClearTextBuilder& element(const std::string& text) {
        text_ += text;
        text_ += ";\n";
        return *this;
    }
    ClearTextBuilder& begin_metafile(const std::string& name = "") { return element("BEGMF " + quoted(name)); }
    ClearTextBuilder& end_metafile() { return element("ENDMF"); }
    ClearTextBuilder& begin_picture(const std::string& name = "") { return element("BEGPIC " + quoted(name)); }
    ClearTextBuilder& begin_picture_body() { return element("BEGPICBODY"); }
    ClearTextBuilder& end_picture() { return element("ENDPIC"); }
    ClearTextBuilder& vdc_extent(int x1, int y1, int x2, int y2) {
        return element("VDCEXT (" + std::to_string(x1) + "," + std::to_string(y1) + ") (" + std::to_string(x2) + "," +
                       std::to_string(y2) + ")");
    }
    ClearTextBuilder& identity_extent() { return vdc_extent(0, 4095, 4095, 0); }
    ClearTextBuilder& raw(const std::string& text) {
        text_ += text;
        return *this;
    }
    Bytes bytes() const { return Bytes(text_.begin(), text_.end()); }
    const std::string& text() const { return text_; }

    // A string parameter: its quote doubled inside it.
    static std::string quoted(const std::string& s, char quote = '\'') {
        std::string q(1, quote);
        for (char c : s) {
            q += c;
            if (c == quote) q += c;
        }
        return q + quote;
    }

private:
    std::string text_;
};
