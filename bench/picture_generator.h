// The pictures the benchmarks convert, written through the tests' metafile builder from a fixed
// integer random sequence. Header-only, so that the generator and the inner-loop benchmarks build
// the same bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "support/cgm_builder.h"

namespace bench {

// A 64-bit linear congruential sequence; the high bits are the random ones.
struct Lcg {
    uint64_t state;
    explicit Lcg(uint64_t seed) : state(seed) {}
    uint32_t next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(state >> 33);
    }
    // 0 .. n-1 (n > 0); the small bias of the modulo does not matter here.
    uint32_t below(uint32_t n) { return next() % n; }
    int32_t range(int32_t lo, int32_t hi) { return lo + static_cast<int32_t>(below(static_cast<uint32_t>(hi - lo + 1))); }
};

// Element classes and ids used below.
enum : int {
    kDelimiter = 0, kDescriptor = 1, kPictureDescriptor = 2, kPrimitive = 4, kAttribute = 5,
    kBeginMetafile = 1, kEndMetafile = 2, kBeginPicture = 3, kBeginPictureBody = 4, kEndPicture = 5,
    kMetafileVersion = 1, kVdcExtent = 6,
    kPolyline = 1, kText = 4, kPolygon = 7, kCircle = 12, kCircularArcCentre = 15, kPolybezier = 26,
    kLineType = 2, kLineWidth = 3, kLineColour = 4, kTextColour = 14, kCharacterHeight = 15,
    kCharacterOrientation = 16, kTextAlignment = 18, kInteriorStyle = 22, kFillColour = 23,
};

// The first six draw every element fresh from the random sequence; the last five repeat a pool of
// kPoolSize distinct elements of one kind, as pictures of many small elements do.
enum class Picture {
    polyline, polygon, text, curve, mixed, polybezier,
    text24, circle, bezier100, polyline500, polygon40,
};
constexpr unsigned kPoolSize = 1024;

inline const char* picture_name(Picture p) {
    switch (p) {
        case Picture::polyline: return "polyline";
        case Picture::polygon: return "polygon";
        case Picture::text: return "text";
        case Picture::curve: return "curve";
        case Picture::mixed: return "mixed";
        case Picture::polybezier: return "polybezier";
        case Picture::text24: return "text24";
        case Picture::circle: return "circle";
        case Picture::bezier100: return "bezier100";
        case Picture::polyline500: return "polyline500";
        case Picture::polygon40: return "polygon40";
    }
    return "?";
}

// Builds one metafile picture by picture body chunks: `begin` writes everything up to BEGIN PICTURE
// BODY, `chunk` appends a few primitives (with their attribute changes), `end` closes the picture
// and the metafile. Between calls the caller may take the bytes written so far from `w`.
class PictureGenerator {
public:
    CgmBuilder w;

    PictureGenerator(Picture kind, uint64_t seed) : kind_(kind), rng_(seed) {}

    void begin(std::string_view name) {
        w.element(kDelimiter, kBeginMetafile, Params().string(name));
        w.element(kDescriptor, kMetafileVersion, Params().i16(1));
        w.element(kDelimiter, kBeginPicture, Params().string(name));
        w.element(kPictureDescriptor, kVdcExtent, Params().point(0, 0).point(32767, 32767));
        w.element(kDelimiter, kBeginPictureBody);
        if (kind_ == Picture::polygon || kind_ == Picture::curve || kind_ == Picture::mixed) {
            w.element(kAttribute, kInteriorStyle, Params().i16(1));  // solid
        }
        if (kind_ >= Picture::text24) fill_pool();
    }

    void chunk() {
        if (kind_ >= Picture::text24) {
            const std::vector<uint8_t>& e = pool_[next_pooled_++ % kPoolSize];
            w.raw(e);
            return;
        }
        switch (kind_) {
            case Picture::polyline: polyline(rng_.range(200, 400)); break;
            case Picture::polygon: polygon(rng_.range(4, 64)); break;
            case Picture::text: text(); break;
            case Picture::curve: curve(); break;
            case Picture::polybezier: polybezier(rng_.range(1, 64)); break;
            case Picture::mixed:
                switch (rng_.below(4)) {
                    case 0: polyline(rng_.range(2, 60)); break;
                    case 1: polygon(rng_.range(3, 30)); break;
                    case 2: text(); break;
                    default: curve(); break;
                }
                break;
            case Picture::text24: case Picture::circle: case Picture::bezier100: case Picture::polyline500:
            case Picture::polygon40: break;  // taken from the pool above
        }
    }

    void end() {
        w.element(kDelimiter, kEndPicture);
        w.element(kDelimiter, kEndMetafile);
    }

    // A POLYLINE of `n` points, a random walk inside the extent, after a LINE COLOUR now and then.
    void polyline(int n) {
        if (rng_.below(4) == 0) colour(kLineColour);
        if (rng_.below(8) == 0) line_style();
        p_.clear();
        int x = rng_.range(0, 32767), y = rng_.range(0, 32767);
        for (int i = 0; i < n; ++i) {
            p_.point(x, y);
            x = clamp(x + rng_.range(-600, 600));
            y = clamp(y + rng_.range(-600, 600));
        }
        // Now and then in several partitions of odd length, so that partition words occur where no pad is.
        w.element(kPrimitive, kPolyline, p_, rng_.below(16) == 0 ? 333 : 32767);
    }

    // A filled POLYGON of `n` corners around a random centre, each with its own FILL COLOUR.
    void polygon(int n) {
        colour(kFillColour);
        p_.clear();
        const int cx = rng_.range(2000, 30767), cy = rng_.range(2000, 30767);
        for (int i = 0; i < n; ++i) p_.point(clamp(cx + rng_.range(-2000, 2000)), clamp(cy + rng_.range(-2000, 2000)));
        w.element(kPrimitive, kPolygon, p_);
    }

    // A final TEXT of 8 to 40 printable characters, with a new TEXT COLOUR and CHARACTER HEIGHT,
    // and now and then a new CHARACTER ORIENTATION (upright or turned and slanted) or TEXT ALIGNMENT.
    void text() {
        colour(kTextColour);
        p_.clear();
        p_.i16(rng_.range(50, 1500));
        w.element(kAttribute, kCharacterHeight, p_);
        if (rng_.below(4) == 0) {
            p_.clear();
            if (rng_.below(2) == 0) {
                p_.point(0, 1).point(1, 0);
            } else {
                const int ux = rng_.range(-1000, 1000), uy = rng_.range(-1000, 1000);
                p_.point(ux, uy).point(uy + rng_.range(-100, 100), -ux + rng_.range(-100, 100));
            }
            w.element(kAttribute, kCharacterOrientation, p_);
        }
        if (rng_.below(8) == 0) {
            p_.clear();
            // Horizontal 0..4 and vertical 0..6 alignment (the continuous ones with zero reals).
            p_.i16(rng_.range(0, 4)).i16(rng_.range(0, 6)).i16(0).i16(0).i16(0).i16(0);
            w.element(kAttribute, kTextAlignment, p_);
        }
        char s[40];
        const int n = rng_.range(8, 40);
        for (int i = 0; i < n; ++i) s[i] = static_cast<char>(rng_.range(32, 126));
        p_.clear();
        p_.point(rng_.range(0, 32767), rng_.range(0, 32767)).i16(1).string(std::string_view(s, static_cast<size_t>(n)));
        w.element(kPrimitive, kText, p_);
    }

    // A filled CIRCLE or an open CIRCULAR ARC CENTRE, with a FILL COLOUR or LINE COLOUR before it.
    void curve() {
        const int cx = rng_.range(3000, 29767), cy = rng_.range(3000, 29767), r = rng_.range(10, 3000);
        p_.clear();
        if (rng_.below(2) == 0) {
            colour(kFillColour);
            p_.point(cx, cy).i16(r);
            w.element(kPrimitive, kCircle, p_);
        } else {
            colour(kLineColour);
            p_.point(cx, cy)
                .point(rng_.range(-1000, 1000), rng_.range(-1000, 1000))
                .point(rng_.range(-1000, 1000), rng_.range(-1000, 1000))
                .i16(r);
            w.element(kPrimitive, kCircularArcCentre, p_);
        }
    }

    // A POLYBEZIER of `n` curves, discontinuous (four points each) or continuous (three points after
    // the first), after a LINE COLOUR now and then. The curves range from a few units, where the
    // flattening stops early, to the whole extent, and some lie at its edges.
    void polybezier(int n) {
        if (rng_.below(4) == 0) colour(kLineColour);
        const bool continuous = rng_.below(2) == 0;
        p_.clear();
        p_.i16(continuous ? 2 : 1);
        const int spans[] = {4, 64, 1000, 8000, 32767};
        const int span = spans[rng_.below(5)];
        int x = rng_.range(0, 32767), y = rng_.range(0, 32767);
        auto step = [&](int& v) { v = clamp(v + rng_.range(-span, span)); };
        p_.point(x, y);
        for (int i = 0; i < n; ++i) {
            const int points = continuous || i == 0 ? 3 : 4;
            for (int k = 0; k < points; ++k) {
                step(x);
                step(y);
                p_.point(x, y);
            }
        }
        w.element(kPrimitive, kPolybezier, p_);
    }

private:
    // The pool's elements, each with the attributes before it; element i of the pool uses colour
    // index i mod 16. Points are 16-bit integer VDC anywhere in the extent unless said otherwise.
    void fill_pool() {
        CgmBuilder one;
        pool_.clear();
        for (unsigned i = 0; i < kPoolSize; ++i) {
            one.clear();
            const int colour_index = static_cast<int>(i % 16);
            p_.clear();
            switch (kind_) {
                case Picture::text24: {  // TEXT COLOUR, then a final TEXT of 24 printable characters
                    one.element(kAttribute, kTextColour, Params().i8(colour_index));
                    char s[24];
                    for (char& c : s) c = static_cast<char>(rng_.range(32, 126));
                    p_.point(rng_.range(0, 32767), rng_.range(0, 32767)).i16(1).string(std::string_view(s, sizeof s));
                    one.element(kPrimitive, kText, p_);
                    break;
                }
                case Picture::circle:  // a CIRCLE of radius 10..4000 centred in 4000..28000
                    p_.point(rng_.range(4000, 28000), rng_.range(4000, 28000)).i16(rng_.range(10, 4000));
                    one.element(kPrimitive, kCircle, p_);
                    break;
                case Picture::bezier100:  // a continuous POLYBEZIER of 301 points: 100 curves
                    p_.i16(2);
                    for (int k = 0; k < 301; ++k) p_.point(rng_.range(0, 32767), rng_.range(0, 32767));
                    one.element(kPrimitive, kPolybezier, p_);
                    break;
                case Picture::polyline500:
                    for (int k = 0; k < 500; ++k) p_.point(rng_.range(0, 32767), rng_.range(0, 32767));
                    one.element(kPrimitive, kPolyline, p_);
                    break;
                case Picture::polygon40:  // INTERIOR STYLE solid, FILL COLOUR, POLYGON of 40 points
                    one.element(kAttribute, kInteriorStyle, Params().i16(1));
                    one.element(kAttribute, kFillColour, Params().i8(colour_index));
                    for (int k = 0; k < 40; ++k) p_.point(rng_.range(0, 32767), rng_.range(0, 32767));
                    one.element(kPrimitive, kPolygon, p_);
                    break;
                case Picture::polyline: case Picture::polygon: case Picture::text: case Picture::curve:
                case Picture::mixed: case Picture::polybezier: break;  // drawn fresh, no pool
            }
            pool_.push_back(one.bytes());
        }
    }

    // A LINE WIDTH (a scale factor of 1 to 6 as a 16.16 fixed-point real, the default precision)
    // or a LINE TYPE (1 to 5).
    void line_style() {
        Params c;
        if (rng_.below(2) == 0) {
            c.i16(rng_.range(1, 5)).i16(rng_.range(0, 65535));
            w.element(kAttribute, kLineWidth, c);
        } else {
            c.i16(rng_.range(1, 5));
            w.element(kAttribute, kLineType, c);
        }
    }

    // An indexed colour (colour index precision 8: one byte) for LINE, FILL or TEXT COLOUR.
    void colour(int id) {
        Params c;
        c.i8(rng_.range(0, 15));
        w.element(kAttribute, id, c);
    }
    static int clamp(int v) { return v < 0 ? 0 : v > 32767 ? 32767 : v; }

    Picture kind_;
    Lcg rng_;
    Params p_;
    std::vector<std::vector<uint8_t>> pool_;
    size_t next_pooled_ = 0;
};

// One whole metafile of about `target` bytes (at least one primitive) in memory.
inline std::vector<uint8_t> make_metafile(Picture kind, size_t target, uint64_t seed, const char* name = "BENCH") {
    PictureGenerator g(kind, seed);
    g.begin(name);
    do g.chunk();
    while (g.w.size() + 4 < target);
    g.end();
    return g.w.release();
}

}  // namespace bench
