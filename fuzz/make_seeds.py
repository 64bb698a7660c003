#!/usr/bin/env python3
"""Writes small seed metafiles for the elements that the real corpus files do not use."""
import struct, sys, os

def elem(cls, eid, params=b""):
    out = b""
    if len(params) <= 30:
        out += struct.pack(">H", cls << 12 | eid << 5 | len(params)) + params
    else:
        out += struct.pack(">HH", cls << 12 | eid << 5 | 31, len(params)) + params
    if len(params) % 2:
        out += b"\0"
    return out

def partitioned(cls, eid, params, lengths):
    """Long form in the given partitions; one pad at the end of an element of odd length."""
    out = struct.pack(">H", cls << 12 | eid << 5 | 31)
    at = 0
    for i, n in enumerate(lengths):
        out += struct.pack(">H", (0x8000 if i + 1 < len(lengths) else 0) | n) + params[at:at + n]
        at += n
    if at % 2:
        out += b"\0"
    return out

def s32(*v): return b"".join(struct.pack(">i", x) for x in v)
def s16(*v): return b"".join(struct.pack(">h", x) for x in v)
def fx(v):  # fixed 16+16
    whole = int(v // 1); frac = int(round((v - whole) * 65536))
    return struct.pack(">hH", whole, frac)
def f32(*v): return b"".join(struct.pack(">f", x) for x in v)
def f64(*v): return b"".join(struct.pack(">d", x) for x in v)
inf, nan = float("inf"), float("nan")
def string(t): return bytes([len(t)]) + t

def metafile(body):
    return elem(0, 1, string(b"seed")) + elem(1, 1, s16(1)) + body + elem(0, 2)

def picture(body, extent=s16(0, 0, 32767, 32767)):
    """A picture; an empty extent leaves it the default one."""
    return elem(0, 3, string(b"p")) + (elem(2, 6, extent) if extent else b"") + elem(0, 4) + body + elem(0, 5)

seeds = {
    "real-vdc": metafile(elem(1, 3, s16(1)) + elem(3, 2, s16(0, 9, 23)) + elem(0, 3, b"\0")
                         + elem(2, 6, f32(0, 0, 1, 1)) + elem(4, 1, f32(0.1, 0.1, 0.9, 0.9, 0.5, 0.2))
                         + elem(4, 12, f32(0.5, 0.5, 0.25)) + elem(0, 5)),
    "arcs": metafile(picture(elem(4, 13, s16(0, 0, 100, 100, 200, 0)) + elem(4, 14, s16(0, 0, 50, 10, 100, 0, 0))
                             + elem(4, 15, s16(0, 0, 1, 0, 0, 1, 100)) + elem(4, 16, s16(0, 0, 0, 1, 1, 0, 100, 2))
                             + elem(4, 17, s16(0, 0, 300, 0, 0, 200))
                             + elem(4, 18, s16(0, 0, 300, 0, 0, 200, 1, 0, 0, 1))
                             + elem(4, 19, s16(0, 0, 300, 0, 0, 200, 1, 0, -1, 0, 1)))),
    "polygons": metafile(picture(elem(5, 22, s16(1)) + elem(5, 30, s16(1)) + elem(4, 7, s16(0, 0, 100, 0, 100, 100))
                                 + elem(4, 8, s16(0, 0, 1, 10, 0, 1, 10, 10, 3, 20, 20, 1, 30, 20, 1, 30, 30, 3))
                                 + elem(4, 11, s16(5, 5, 50, 50)) + elem(4, 2, s16(0, 0, 10, 10, 20, 20, 30, 30)))),
    # A filled set of a ring with a hole, edges hidden at its start, middle and close, then hollow.
    "polygon-set-edges": metafile(picture(elem(5, 22, s16(1)) + elem(5, 30, s16(1))
                                          + elem(4, 8, s16(0, 0, 0, 100, 0, 1, 100, 100, 0, 0, 100, 3,
                                                           20, 20, 1, 80, 20, 1, 80, 80, 1, 20, 80, 2))
                                          + elem(5, 22, s16(0)) + elem(4, 8, s16(0, 0, 1, 9, 0, 0, 9, 9, 1, 0, 9, 1)))),
    "text": metafile(picture(elem(5, 18, s16(2, 0)) + elem(5, 16, s16(-1, 0, 0, 1))
                             + elem(4, 4, s16(10, 10, 0) + string(b"AB\x82")) + elem(4, 6, s16(1) + string(b"C"))
                             + elem(4, 5, s16(100, 20, 10, 10, 1) + string(b"restricted"))
                             + elem(4, 3, s16(1, 1, 2, 2)))),
    # 64-bit reals everywhere, with the values that have no finite mantissa.
    "real64": metafile(elem(1, 5, s16(0, 12, 52)) + elem(1, 3, s16(1)) + elem(0, 3, b"\0") + elem(3, 2, s16(0, 12, 52))
                       + elem(2, 3, s16(1)) + elem(2, 6, f64(0, 0, 1, 1)) + elem(0, 4) + elem(5, 3, f64(2.5))
                       + elem(4, 1, f64(0.1, 0.1, 0.9, 0.9, 0.5, 0.2)) + elem(4, 12, f64(0.5, 0.5, 0.25))
                       + elem(4, 1, f64(inf, nan, -inf, 1e300, 5e-324, 0)) + elem(0, 5)),
    "ieee-specials": metafile(elem(1, 3, s16(1)) + elem(0, 3, b"\0") + elem(3, 2, s16(0, 9, 23))
                              + elem(2, 6, f32(0, 0, 1, 1)) + elem(0, 4)
                              + elem(4, 1, f32(inf, nan, -inf, 3e38, 1e-45, -0.0)) + elem(5, 3, f32(nan))
                              + elem(4, 12, f32(0.5, 0.5, inf)) + elem(0, 5)),
    # Every text path under the normal alignment.
    "text-paths": metafile(picture(b"".join(elem(5, 17, s16(path)) + elem(5, 18, s16(0, 0) + fx(0) + fx(0))
                                           + elem(4, 4, s16(10, 10, 1) + string(b"P")) for path in range(4)))),
    "attributes": metafile(elem(1, 10, bytes([0, 0, 0, 255, 255, 255])) + picture(
        elem(2, 2, s16(1)) + elem(2, 7, bytes([0, 0, 0])) + elem(5, 35, s16(0, 1, 2, 1, 18, 1))
        + elem(5, 34, bytes([14, 255, 0, 0, 0, 255, 0])) + elem(5, 4, bytes([255, 96, 0]))
        + elem(2, 3, s16(0)) + elem(5, 3, s16(80)) + elem(4, 1, s16(0, 0, 32767, 32767)))),
    # Later-version primitives: both continuities of POLYBEZIER, a clockwise arc, a figure of
    # lines, arcs and a polygon in two regions, and cell arrays in both modes.
    "polybezier": metafile(picture(elem(4, 26, s16(1, 0, 0, 100, 300, 200, 300, 300, 0, 300, 0, 400, 100, 500, 0, 600, 0))
                                   + elem(4, 26, s16(2, 0, 0, 100, 300, 200, 300, 300, 0, 400, -300, 500, -300, 600, 0))
                                   + elem(4, 20, s16(0, 0, 0, 1, 1, 0, 100)))),
    "figure": metafile(picture(elem(5, 22, s16(1)) + elem(0, 8) + elem(4, 1, s16(0, 0, 100, 0, 100, 100))
                               + elem(4, 15, s16(50, 100, 1, 0, -1, 0, 50)) + elem(3, 10)
                               + elem(4, 7, s16(200, 200, 300, 200, 300, 300)) + elem(4, 26, s16(2, 0, 0, 10, 20, 30, 20, 40, 0))
                               + elem(0, 9) + elem(0, 9) + elem(0, 8) + elem(4, 1, s16(0, 0, 5, 5)))),
    "cell-arrays": metafile(picture(
        elem(4, 9, s16(0, 0, 300, 200, 300, 0, 3, 2, 8, 1) + bytes([1, 2, 3, 0, 3, 2, 1, 0]))
        + elem(4, 9, s16(0, 0, 300, 200, 300, 0, 3, 2, 1, 1) + bytes([0xA0, 0, 0x40, 0]))
        + elem(4, 9, s16(0, 0, 300, 200, 300, 0, 3, 2, 16, 0) + s16(2, 1, 1, 3, 3, 2))
        + elem(4, 9, s16(0, 0, 200, 300, 300, 100, 2, 2, 0, 0) + s16(2) + bytes([5, 0]) + s16(2) + bytes([6])))),
    # Two METAFILE DEFAULTS REPLACEMENTs: 32-bit VDC and their extent, a y axis running down, a
    # palette, solid fills, alignment and a black background; a nested replacement, an element in
    # odd partitions, and a last element cut by the end of the contents.
    "defaults": metafile(
        elem(1, 12, elem(3, 1, s16(32)) + elem(2, 6, s32(0, 40000, 60000, 0)) + elem(5, 22, s16(1))
             + elem(5, 34, bytes([2, 100, 0, 0, 0, 100, 0])) + elem(5, 23, bytes([3])) + elem(5, 18, s16(2, 3) + fx(0) + fx(0))
             + elem(1, 12, elem(5, 2, s16(4))) + elem(2, 7, bytes([0, 0, 0])) + partitioned(5, 4, bytes([2]), [0, 1]))
        + elem(1, 12, elem(5, 3, fx(2.5)) + elem(5, 16, s16(0, -1)))
        + picture(elem(4, 7, s32(0, 0, 30000, 0, 30000, 20000)) + elem(4, 4, s32(100, 100) + s16(1) + string(b"up")),
                  extent=b"")
        + picture(elem(3, 1, s16(16)) + elem(4, 1, s16(0, 0, 100, 100)), extent=s16(0, 0, 100, 100))),
    # Partitions of odd length inside elements: a POLYLINE and a TEXT over several.
    "partitions": metafile(picture(partitioned(4, 1, s16(0, 0, 100, 100, 200, 0, 300, 100), [3, 5, 0, 7, 1])
                                   + partitioned(4, 4, s16(10, 10, 1) + string(b"odd"), [1, 9]))),
}
# Clear-text metafiles (ISO/IEC 8632-4): every kind of token, precisions given as ranges, real VDC,
# the defaults replacement, the incremental forms and a cell array.
clear_head = b"BEGMF 'seed'; mfversion 3; INTEGERPREC -32768 32767; REALPREC -32767 32767 4; COLRPREC 255;\n"
seeds.update({
    "clear-primitives": clear_head + b"""BEGMFDEFAULTS; LINEWIDTHMODE abs; VDCINTEGERPREC -32768 32767; ENDMFDEFAULTS;
BEGPIC 'p'; VDCEXT (0,0) (1000,1000); COLRMODE direct; BEGPICBODY;
LINECOLR 255 0 0; LINEWIDTH 3; LINE (0,0) (100,100) 200 0 / INCRLINE 10 10 (5 5) -5,5;
DISJTLINE 0 0 1 1 2 2 3 3; MARKERTYPE 3; MARKER 5 5 (6 6); INTSTYLE solid; FILLCOLR 0 255 0;
POLYGON 0 0 10 0 10 10; POLYGONSET 0 0 vis 10 0 invis 10 10 closevis; RECT (1,1) (9,9);
CIRCLE (50,50) 20; ARC3PT 0 0 5 5 10 0; ARC3PTCLOSE 0 0 5 5 10 0 chord; ARCCTR 50 50 1 0 0 1 20;
ARCCTRCLOSE 50 50 1 0 0 1 20 pie; ELLIPSE 50 50 80 50 50 60; ELLIPARC 50 50 80 50 50 60 1 0 0 1;
ELLIPARCCLOSE 50 50 80 50 50 60 1 0 0 1 chord; ARCCTRREV 50 50 1 0 0 1 20;
POLYBEZIER 2 (0,0) (10,20) (30,20) (40,0); CELLARRAY 0 0 30 20 30 0 3 2 255 (255 0 0 0 255 0) 0 0 255 1 1 1;
ENDPIC; ENDMF;
""",
    "clear-text": clear_head + b'''% a comment; with a terminator % BEGPIC "q"; BEGPICBODY;
CHARHEIGHT 16#20; CHARORI 0 1 1 0; TEXTPATH right; TEXTALIGN ctr half 0.0 0.0; TEXTCOLR 1;
TEXT (10,10) final 'it''s'; APNDTEXT notfinal "say ""x"""; RESTRTEXT 100 20 (5,5) final 'r';
CHAREXPAN 1.5E0; CHARSPACE -.25; ASF allline bundled textcolr indiv; EDGEVIS on; EDGEWIDTH 2.5;
COLRTABLE 1 255 0 0 0 255 0 0 0 255; FILLCOLR 2; FROB 1 2 'x'; l_i_n_e$ 0 0 1 1;
ENDPIC; ENDMF;
''',
    "clear-real-vdc": b"""BEGMF 'r'; VDCTYPE real; REALPREC -1e300 1e300 15; BEGPIC 'p';
VDCREALPREC -1E10 1E10 12; VDCEXT 0.0 0.0 1.0 1.0; LINE 0.1 0.1 0.9 0.9 .5 .2; CIRCLE 0.5 0.5 0.25;
LINEWIDTH 2.5; VDCREALPREC -100 100 4; INCRLINE 0.1 0.1 0.01 0.01 -0.02 0.0; ENDPIC; ENDMF;
""",
})
outdir = sys.argv[1] if len(sys.argv) > 1 else "fuzz/corpus"
for name, data in seeds.items():
    with open(os.path.join(outdir, "seed-" + name + ".cgm"), "wb") as f:
        f.write(data)
