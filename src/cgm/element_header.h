// The header of the element being read: its class and id, and where its parameters stand.
#pragma once
#include <cstdint>

struct ElementHeader {
    uint16_t element_class = 0;
    uint16_t element_id = 0;
    uint16_t partition_length = 0;
    bool more_partitions = false;
    uint16_t remaining = 0;  // parameter bytes left in the current partition
    // The partitions framed so far add up to an odd length. Only the element's end is padded (to an
    // even length), so this decides the pad behind its last partition.
    bool odd_length = false;
};
