// Element headers, partitions and pad bytes: what read_element frames and the parameter readers cross.
#include "cgm/element_table.h"
#include "cgm/metafile_reader.h"
#include "cgm/parameters.h"
#include "session.h"

namespace {

uint16_t word_of(const uint8_t bytes[2]) { return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]); }

void set_partition(ElementHeader& h, uint16_t partition_word) {
    h.more_partitions = (partition_word & 0x8000) != 0;
    h.partition_length = static_cast<uint16_t>(partition_word & 0x7FFF);
    h.remaining = h.partition_length;
}

// Leaves the current (exhausted) partition for the next: its pad byte, then the partition word.
bool next_partition(Session& s) {
    ElementHeader& h = s.header;
    if (h.partition_length & 1) read_byte(s);
    uint8_t word[2];
    if (read_bytes(s, word, 2) < 2) {
        h.more_partitions = false;
        return false;
    }
    set_partition(h, word_of(word));
    return true;
}

}  // namespace

int read_element(Session& s) {
    ElementHeader& h = s.header;
    uint8_t command[2];
    if (read_bytes(s, command, 2) < 2) return -1;
    h.element_class = static_cast<uint16_t>(command[0] >> 4);
    h.element_id = static_cast<uint16_t>((command[0] & 0x0F) << 3 | command[1] >> 5);
    uint16_t length = command[1] & 0x1F;
    h.more_partitions = false;
    if (length == 31) {
        uint8_t long_form[2];
        if (read_bytes(s, long_form, 2) < 2) return -1;
        set_partition(h, word_of(long_form));
    } else {
        h.partition_length = length;
        h.remaining = length;
    }
    if (s.reader.observer != nullptr) s.reader.observer(s, h, s.reader.observer_context);

    const ElementDescriptor* descriptor = find_element(h.element_class, h.element_id);
    if (descriptor == nullptr) return skip_rest_of_element(s);
    decode_parameters(s, *descriptor);
    skip_rest_of_element(s);
    return 0;
}

int16_t next_parameter_byte(Session& s) {
    ElementHeader& h = s.header;
    for (;;) {
        if (h.remaining > 0) {
            --h.remaining;
            return static_cast<int16_t>(read_byte(s));
        }
        // A partition of length 0 is crossed like any other; each move consumes a partition word,
        // so a cut file ends the loop.
        if (!h.more_partitions || !next_partition(s)) return -1;
    }
}

uint16_t read_parameter_bytes(Session& s, uint8_t* destination, uint16_t count) {
    ElementHeader& h = s.header;
    uint16_t delivered = 0;
    while (delivered < count) {
        if (h.remaining == 0) {
            if (h.more_partitions && next_partition(s)) continue;
            break;
        }
        uint16_t wanted = static_cast<uint16_t>(count - delivered);
        uint16_t take = h.remaining < wanted ? h.remaining : wanted;
        uint16_t got = read_bytes(s, destination != nullptr ? destination + delivered : nullptr, take);
        // The partition counts the bytes asked for even when the file ends, so that a loop over the
        // parameters of a cut file finds them exhausted.
        h.remaining = static_cast<uint16_t>(h.remaining - take);
        delivered = static_cast<uint16_t>(delivered + got);
        if (got < take) break;
    }
    return delivered;
}

bool parameters_remain(Session& s) {
    ElementHeader& h = s.header;
    while (h.remaining == 0 && h.more_partitions) {
        if (!next_partition(s)) break;
    }
    return h.remaining > 0;
}

void discard_parameters(Session& s) {
    while (parameters_remain(s)) read_parameter_bytes(s, nullptr, 0xFFFF);
}

int skip_rest_of_element(Session& s) {
    ElementHeader& h = s.header;
    int result = 0;
    for (;;) {
        uint16_t span = static_cast<uint16_t>(h.remaining + (h.partition_length & 1));
        bool complete = read_bytes(s, nullptr, span) == span;
        // Nothing of this element is left to read or to skip a second time, pad included.
        h.remaining = 0;
        h.partition_length = 0;
        if (!complete) {
            result = -1;
            h.more_partitions = false;
        }
        if (!h.more_partitions) break;
        uint8_t word[2];
        if (read_bytes(s, word, 2) < 2) {
            h.more_partitions = false;
            result = -1;
            break;
        }
        set_partition(h, word_of(word));
    }
    return result;
}
