// Buffered reading of one binary metafile and the framing of its elements into partitions.
#pragma once
#include <cstddef>
#include <cstdint>

struct Session;
struct ElementHeader;

constexpr uint16_t kReaderBufferSize = 4096;

// Called by read_element once an element's header is framed, before its parameters are decoded.
// It may look at the header and the state but must not read parameters.
using ElementObserver = void (*)(const Session& s, const ElementHeader& header, void* context);

struct MetafileReader {
    int descriptor = -1;             // host file handle; -1 when no file is open
    const uint8_t* memory = nullptr;  // in-memory source instead of a file (tests, fuzzing)
    size_t memory_size = 0;
    size_t memory_position = 0;
    uint8_t buffer[kReaderBufferSize] = {};
    uint16_t read_position = 0;
    uint16_t end_of_data = 0;
    ElementObserver observer = nullptr;  // none by default; kept across files
    void* observer_context = nullptr;
};

struct ElementHeader {
    uint16_t element_class = 0;
    uint16_t element_id = 0;
    uint16_t partition_length = 0;
    bool more_partitions = false;
    uint16_t remaining = 0;
};

bool open_metafile(Session& s, const char* path);
bool open_metafile_memory(Session& s, const uint8_t* data, size_t size);
void close_metafile(Session& s);

int read_byte(Session& s);
uint16_t read_bytes(Session& s, uint8_t* destination, uint16_t count);

// 0 when an element was read, -1 at the end of the file.
int read_element(Session& s);

// Next parameter byte (0..255), or -1 when the element has none left.
int16_t next_parameter_byte(Session& s);
uint16_t read_parameter_bytes(Session& s, uint8_t* destination, uint16_t count);
bool parameters_remain(Session& s);
// Passes over every parameter the element still holds, partitions included.
void discard_parameters(Session& s);
int skip_rest_of_element(Session& s);
