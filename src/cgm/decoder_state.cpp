#include "cgm/decoder_state.h"

#include <cstring>

PictureState zero_picture_state() {
    // Before the first BEGIN PICTURE of a run every field is zero.
    PictureState zero;
    std::memset(static_cast<void*>(&zero), 0, sizeof zero);
    return zero;
}
