/*
 * Reads the elements that affect how later strings are decoded and leaves what they declare in the
 * session's encoding.
 */
#include "convert/text_encoding_elements.h"

#include "cgm/element_framing.h"
#include "cgm/parameters.h"
#include "cgm/string_parameter.h"
#include "cgm/text_encoding.h"
#include "convert/session.h"

void note_metafile_name(Session& s) {
    const uint16_t n = read_string(s.decoder, s.string);
    scan_escapes(s.encoding, s.string.bytes, n);
}

// Pairs of a character set type and a designation sequence tail.
void apply_character_set_list(Session& s) {
    while (parameters_remain(s.decoder)) {
        const int32_t type = read_signed(s.decoder, 16, 16);
        const uint16_t n = read_string(s.decoder, s.string);
        // Set but not cleared here, so a later pair that does not match leaves an earlier match
        // standing.
        if (declares_latin1(type, s.string.bytes, n)) s.encoding.latin1_declared = true;
    }
}
