#include "cgm/element_framing.h"

#include "cgm/decoder.h"

namespace {

uint16_t word_of(const uint8_t bytes[2]) { return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]); }

void set_partition(ElementHeader& h, uint16_t partition_word) {
    h.more_partitions = (partition_word & 0x8000) != 0;
    h.partition_length = static_cast<uint16_t>(partition_word & 0x7FFF);
    h.remaining = h.partition_length;
    h.odd_length = h.odd_length != ((h.partition_length & 1) != 0);
}

// Leaves the current (exhausted) partition for the next. The partition word follows the data
// directly: a partition of odd length is not padded unless it is the element's last.
bool next_partition(Decoder& d) {
    ElementHeader& h = d.header;
    uint8_t word[2];
    if (read_bytes(d.reader, word, 2) < 2) {
        h.more_partitions = false;
        return false;
    }
    set_partition(h, word_of(word));
    return true;
}

// Two bytes of the framing: straight from the block when both lie in it.
bool read_word_bytes(MetafileReader& r, uint8_t bytes[2]) {
    if (r.end_of_data - r.read_position >= 2) {
        bytes[0] = r.buffer[r.read_position];
        bytes[1] = r.buffer[r.read_position + 1];
        r.read_position += 2;
        return true;
    }
    return read_bytes(r, bytes, 2) == 2;
}

}  // namespace

int read_element_header(Decoder& d) {
    ElementHeader& h = d.header;
    uint8_t command[2];
    if (!read_word_bytes(d.reader, command)) return -1;
    h.element_class = static_cast<uint16_t>(command[0] >> 4);
    h.element_id = static_cast<uint16_t>((command[0] & 0x0F) << 3 | command[1] >> 5);
    uint16_t length = command[1] & 0x1F;
    h.more_partitions = false;
    h.odd_length = false;
    if (length == 31) {
        uint8_t long_form[2];
        if (!read_word_bytes(d.reader, long_form)) return -1;
        set_partition(h, word_of(long_form));
    } else {
        h.partition_length = length;
        h.remaining = length;
        h.odd_length = (length & 1) != 0;
    }
    return 0;
}

int16_t next_parameter_byte(Decoder& d) {
    ElementHeader& h = d.header;
    for (;;) {
        if (h.remaining > 0) {
            --h.remaining;
            return static_cast<int16_t>(read_byte(d.reader));
        }
        // A partition of length 0 is crossed like any other; each move consumes a partition word,
        // so a cut file ends the loop.
        if (!h.more_partitions || !next_partition(d)) return -1;
    }
}

uint16_t read_parameter_bytes(Decoder& d, uint8_t* destination, uint16_t count) {
    ElementHeader& h = d.header;
    uint16_t delivered = 0;
    while (delivered < count) {
        if (h.remaining == 0) {
            if (h.more_partitions && next_partition(d)) continue;
            break;
        }
        uint16_t wanted = static_cast<uint16_t>(count - delivered);
        uint16_t take = h.remaining < wanted ? h.remaining : wanted;
        uint16_t got = read_bytes(d.reader, destination != nullptr ? destination + delivered : nullptr, take);
        // The partition counts the bytes asked for even when the file ends, so that a loop over the
        // parameters of a cut file finds them exhausted.
        h.remaining = static_cast<uint16_t>(h.remaining - take);
        delivered = static_cast<uint16_t>(delivered + got);
        if (got < take) break;
    }
    return delivered;
}

bool parameters_remain(Decoder& d) {
    ElementHeader& h = d.header;
    while (h.remaining == 0 && h.more_partitions) {
        if (!next_partition(d)) break;
    }
    return h.remaining > 0;
}

void discard_parameters(Decoder& d) {
    while (parameters_remain(d)) read_parameter_bytes(d, nullptr, 0xFFFF);
}

int skip_element_rest(Decoder& d) {
    ElementHeader& h = d.header;
    int result = 0;
    for (;;) {
        // The pad byte stands behind the last partition only.
        const bool last = !h.more_partitions;
        uint16_t span = static_cast<uint16_t>(h.remaining + (last && h.odd_length ? 1 : 0));
        bool complete = read_bytes(d.reader, nullptr, span) == span;
        // Nothing of this element is left to read or to skip a second time, pad included.
        h.remaining = 0;
        if (last) h.odd_length = false;
        if (!complete) {
            result = -1;
            h.more_partitions = false;
            h.odd_length = false;
        }
        if (!h.more_partitions) break;
        uint8_t word[2];
        if (read_bytes(d.reader, word, 2) < 2) {
            h.more_partitions = false;
            h.odd_length = false;
            result = -1;
            break;
        }
        set_partition(h, word_of(word));
    }
    return result;
}
