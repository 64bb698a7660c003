// Metafiles whose documents run over many writer buffers, for the disk-fault and interrupted-run tests.
#pragma once
#include "support/cgm_builder.h"

// `polylines` POLYLINE elements of 200 distinct points each inside one picture; every one becomes
// a shape record of some 800 bytes.
inline Bytes polylines_metafile(int polylines) {
    CgmBuilder b;
    b.begin_metafile("LARGE").begin_picture().identity_extent().begin_picture_body();
    Params points;
    for (int i = 0; i < 200; ++i) points.point((i * 37) % 4096, (i * i * 13) % 4096);
    for (int n = 0; n < polylines; ++n) b.element(4, 1, points);
    b.end_picture().end_metafile();
    return b.bytes();
}
