// Reads the pixels of a PNG file as rsvg-convert writes it (8-bit RGB or RGBA, not interlaced):
// its chunks, a small inflate for the zlib stream, and the row filters.
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// read_png fills this and brings RGB files to four bytes a pixel too. Use it only after read_png
// has returned true: width and height are set before the pixels are decoded, so after a failure
// they can stand beside an empty rgba.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // 4 bytes a pixel, row by row
    const uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    }
};

namespace png_detail {

// Hands out bits from the lowest bit of each byte upwards. Reading past the end sets failed and
// yields 0 rather than stopping, so callers must test failed before they use a value.
class BitStream {
public:
    BitStream(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    // Fewer than 8 bits are left over between calls, so even 13 new bits fit in value. From a byte
    // 0x05, bits(1) gives 1 and keeps 2, and bits(2) then gives 2. A count of 0 reads nothing and
    // gives 0.
    uint32_t bits(int count) {
        uint32_t value = buffer_;
        while (held_ < count) {
            if (position_ >= size_) {
                failed = true;
                return 0;
            }
            value |= static_cast<uint32_t>(data_[position_++]) << held_;
            held_ += 8;
        }
        buffer_ = value >> count;
        held_ -= count;
        return value & ((1u << count) - 1);
    }
    // Drops only the rest of the current byte, since position_ already stands on the next one.
    // byte() ignores the held bits, so this must come before it.
    void to_byte_boundary() { buffer_ = 0, held_ = 0; }
    int byte() { return position_ < size_ ? data_[position_++] : (failed = true, 0); }
    bool failed = false;

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
    uint32_t buffer_ = 0;
    int held_ = 0;
};

// Canonical Huffman code by the number of codes of each length and the symbols in code order.
struct Huffman {
    int16_t count[16] = {};
    int16_t symbol[320] = {};
};

inline bool build(Huffman& h, const int16_t* lengths, int n) {
    for (int i = 0; i < 16; ++i) h.count[i] = 0;
    for (int s = 0; s < n; ++s) h.count[lengths[s]]++;
    // left is the number of codes still free at each length. Lengths 1, 2, 2 leave 1 and then 0;
    // lengths 1, 1, 1 would leave -1. A code with some left over is accepted, and decode returns
    // -1 on its unused patterns.
    int left = 1;
    for (int len = 1; len < 16; ++len) {
        left = left * 2 - h.count[len];
        if (left < 0) return false;  // more codes than the lengths allow
    }
    // offsets[len] is where the symbols of that length begin in symbol; unused symbols, of length
    // 0, are left out. Lengths 2, 1, 2 for symbols 0 to 2 give the order 1, 0, 2.
    int16_t offsets[16] = {};
    for (int len = 1; len < 15; ++len) offsets[len + 1] = static_cast<int16_t>(offsets[len] + h.count[len]);
    for (int s = 0; s < n; ++s)
        if (lengths[s] != 0) h.symbol[offsets[lengths[s]]++] = static_cast<int16_t>(s);
    return true;
}

inline int decode(BitStream& in, const Huffman& h) {
    // first is the lowest code of the current length and index its place in symbol. With the
    // symbol order 1, 0, 2 from lengths 2, 1, 2, the bits 1, 1 pass length 1, reach code 3 with
    // first 2 and index 1, and give symbol[2], which is 2.
    int code = 0, first = 0, index = 0;
    for (int len = 1; len < 16; ++len) {
        code |= static_cast<int>(in.bits(1));
        int count = h.count[len];
        if (code - count < first) return h.symbol[index + (code - first)];
        index += count;
        first = (first + count) << 1;
        code <<= 1;
        // A match above can still be made with a zero bit from beyond the end, so callers test
        // failed as well as the result.
        if (in.failed) return -1;
    }
    return -1;
}

inline bool inflate_codes(BitStream& in, std::vector<uint8_t>& out, const Huffman& lengths, const Huffman& distances) {
    // Length symbol 266 is index 9: base 13 plus one extra bit, so 13 or 14 bytes. Distances work
    // likewise from their own two tables.
    static const int16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                            31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int16_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static const int16_t kDistanceBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                              33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                              1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static const int16_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                               6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    for (;;) {
        int symbol = decode(in, lengths);
        if (symbol < 0 || in.failed) return false;
        if (symbol < 256) {
            out.push_back(static_cast<uint8_t>(symbol));
            continue;
        }
        if (symbol == 256) return true;
        symbol -= 257;
        if (symbol >= 29) return false;
        size_t length = static_cast<size_t>(kLengthBase[symbol] + static_cast<int>(in.bits(kLengthExtra[symbol])));
        int d = decode(in, distances);
        if (d < 0 || d >= 30) return false;
        size_t distance = static_cast<size_t>(kDistanceBase[d] + static_cast<int>(in.bits(kDistanceExtra[d])));
        if (in.failed || distance > out.size()) return false;
        // Goes byte by byte because the copy may overlap what it writes: with "ab" written,
        // distance 2 and length 5 append "ababa".
        for (size_t i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
    }
}

inline bool inflate(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
    BitStream in(data, size);
    int last;
    do {
        last = static_cast<int>(in.bits(1));
        int type = static_cast<int>(in.bits(2));
        if (type == 0) {
            in.to_byte_boundary();
            int len = in.byte() | in.byte() << 8;
            int complement = in.byte() | in.byte() << 8;
            if (in.failed || (len ^ 0xFFFF) != complement) return false;
            for (int i = 0; i < len; ++i) out.push_back(static_cast<uint8_t>(in.byte()));
        } else if (type == 1 || type == 2) {
            // Holds the literal and length code lengths first and the distance code lengths right
            // behind them, at nlen. The largest sizes, 288 and 32, fill it exactly.
            int16_t lengths[320] = {};
            int nlen = 288, ndist = 30;
            if (type == 1) {
                for (int s = 0; s < 288; ++s) lengths[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
                for (int s = 0; s < 30; ++s) lengths[288 + s] = 5;
            } else {
                nlen = static_cast<int>(in.bits(5)) + 257;
                ndist = static_cast<int>(in.bits(5)) + 1;
                int ncode = static_cast<int>(in.bits(4)) + 4;
                static const int kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
                int16_t code_lengths[19] = {};
                for (int i = 0; i < ncode; ++i) code_lengths[kOrder[i]] = static_cast<int16_t>(in.bits(3));
                Huffman code_code;
                if (!build(code_code, code_lengths, 19)) return false;
                // One run of lengths covers both codes, and a repeat may cross from the first into
                // the second. Symbol 16 repeats the previous length 3 to 6 times; 17 and 18 write
                // 3 to 10 and 11 to 138 zeros.
                for (int i = 0; i < nlen + ndist;) {
                    int symbol = decode(in, code_code);
                    if (symbol < 0 || in.failed) return false;
                    if (symbol < 16) {
                        lengths[i++] = static_cast<int16_t>(symbol);
                        continue;
                    }
                    int16_t repeated = 0;
                    int times;
                    if (symbol == 16) {
                        if (i == 0) return false;
                        repeated = lengths[i - 1];
                        times = 3 + static_cast<int>(in.bits(2));
                    } else if (symbol == 17) {
                        times = 3 + static_cast<int>(in.bits(3));
                    } else {
                        times = 11 + static_cast<int>(in.bits(7));
                    }
                    if (i + times > nlen + ndist) return false;
                    while (times-- > 0) lengths[i++] = repeated;
                }
            }
            Huffman length_code, distance_code;
            if (!build(length_code, lengths, nlen) || !build(distance_code, lengths + nlen, ndist)) return false;
            if (!inflate_codes(in, out, length_code, distance_code)) return false;
        } else {
            return false;
        }
        // Catches a stored block that ran out of input, whose loop adds zeros without checking.
        if (in.failed) return false;
    } while (!last);
    return true;
}

inline uint32_t big_endian(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

inline int paeth(int a, int b, int c) {
    // a is the left byte, b the one above and c the one above left. The nearest to a + b - c wins,
    // ties going to a, then b: 10, 20, 10 gives p = 20 and so b.
    int p = a + b - c, pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p, pc = p > c ? p - c : c - p;
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

}  // namespace png_detail

// False when the file is not a PNG of that kind or does not decode.
inline bool read_png(const std::vector<uint8_t>& file, PngImage& image) {
    using namespace png_detail;
    static const uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin())) return false;
    std::vector<uint8_t> compressed;
    int channels = 0;
    for (size_t at = 8; at + 12 <= file.size();) {
        uint32_t length = big_endian(&file[at]);
        // Written as a subtraction so that a huge length cannot overflow; the loop condition keeps
        // it from going below zero. The 12 are the length, type and checksum fields of 4 bytes
        // each.
        if (length > file.size() - at - 12) return false;
        std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
        const uint8_t* data = &file[at + 8];
        if (type == "IHDR") {
            if (length < 13) return false;
            image.width = static_cast<int>(big_endian(data));
            image.height = static_cast<int>(big_endian(data + 4));
            if (data[8] != 8 || data[12] != 0 || (data[9] != 2 && data[9] != 6)) return false;
            if (image.width <= 0 || image.height <= 0 || image.width > 8192 || image.height > 8192) return false;
            channels = data[9] == 6 ? 4 : 3;
        } else if (type == "IDAT") {
            // The compressed stream may be split between chunks at any byte, so it is joined
            // before decoding.
            compressed.insert(compressed.end(), data, data + length);
        } else if (type == "IEND") {
            break;
        }
        at += 12 + length;
    }
    if (channels == 0 || compressed.size() < 2) return false;
    std::vector<uint8_t> raw;
    if (!inflate(compressed.data() + 2, compressed.size() - 2, raw)) return false;  // behind the zlib header
    const size_t pixel_bytes = static_cast<size_t>(channels);
    const size_t rows = static_cast<size_t>(image.height);
    const size_t stride = static_cast<size_t>(image.width) * pixel_bytes;
    if (raw.size() < (stride + 1) * rows) return false;
    std::vector<uint8_t> pixels(stride * rows);
    // Rows go from top to bottom and bytes from left to right, because the filters predict from
    // bytes already restored in pixels. Neighbours outside the image count as 0.
    for (size_t y = 0; y < rows; ++y) {
        int filter = raw[y * (stride + 1)];
        const uint8_t* in = &raw[y * (stride + 1) + 1];
        uint8_t* row = &pixels[y * stride];
        const uint8_t* above = y > 0 ? row - stride : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            int a = i >= pixel_bytes ? row[i - pixel_bytes] : 0;
            int b = above ? above[i] : 0;
            int c = above && i >= pixel_bytes ? above[i - pixel_bytes] : 0;
            int predicted = filter == 0 ? 0 : filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : paeth(a, b, c);
            if (filter > 4) return false;
            // The sum wraps at 256: 200 + 100 is stored as 44.
            row[i] = static_cast<uint8_t>(in[i] + predicted);
        }
    }
    const size_t count = static_cast<size_t>(image.width) * rows;
    image.rgba.resize(count * 4);
    for (size_t p = 0; p < count; ++p) {
        for (size_t k = 0; k < 3; ++k) image.rgba[p * 4 + k] = pixels[p * pixel_bytes + k];
        image.rgba[p * 4 + 3] = channels == 4 ? pixels[p * pixel_bytes + 3] : 255;
    }
    return true;
}
