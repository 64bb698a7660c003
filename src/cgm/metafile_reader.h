// Buffered reading of one metafile, from a file or from memory. A clear-text metafile is read as
// its binary encoding, element by element.
#pragma once
#include <cstddef>
#include <cstdint>

#include "cgm/clear_text_source.h"

// Reads of 128 KiB and more cost the system little beyond the copy; smaller blocks multiply the calls.
constexpr uint32_t kReaderBufferSize = 256 * 1024;

struct MetafileReader {
    int handle = -1;                  // host file handle; -1 when no file is open
    const uint8_t* memory = nullptr;  // in-memory source instead of a file (tests, fuzzing)
    size_t memory_size = 0;
    size_t memory_position = 0;
    // Read only between read_position and end_of_data, which the source filled: left without an
    // initialiser, so that building the reader does not clear (and touch) its 256 KiB.
    uint8_t buffer[kReaderBufferSize];
    uint32_t read_position = 0;
    uint32_t end_of_data = 0;
    uint64_t file_position = 0;  // bytes taken from the file so far
    bool file_lost = false;      // the file could not be positioned again: it reads as ended
    // Decided by the first bytes: a binary BEGIN METAFILE, else the clear-text keyword BEGMF.
    enum class Encoding : uint8_t { undecided, binary, clear_text } encoding = Encoding::undecided;
    ClearTextSource clear;
};

// Where a reader stands in its source, so that it can read from elsewhere for a while and come back.
struct ReaderPlace {
    int handle = -1;
    const uint8_t* memory = nullptr;
    size_t memory_size = 0;
    uint64_t offset = 0;  // of the next byte to deliver
    // A clear-text source keeps its text where it stands, and the rest of the binary element it
    // gave, which lies in the buffer above what the loan reads.
    bool clear_text = false;
    size_t text_position = 0;
    uint32_t read_position = 0;
    uint32_t end_of_data = 0;
};

bool open_metafile(MetafileReader& r, const char* path);
bool open_metafile_memory(MetafileReader& r, const uint8_t* data, size_t size);
void close_metafile(MetafileReader& r);

// True when the bytes are a clear-text metafile, which the reader gives as its binary encoding.
bool is_clear_text_metafile(const uint8_t* bytes, size_t size);

// Next byte of the source (0..255), or -1 at its end.
int read_byte(MetafileReader& r);
// Up to `count` bytes into `destination` (skipped when it is null); the number taken.
uint16_t read_bytes(MetafileReader& r, uint8_t* destination, uint16_t count);
// Bytes of an in-memory source taken so far.
size_t memory_offset(const MetafileReader& r);

// Lends the reader to `size` bytes at `data` (which must outlive the loan); `place` keeps its source,
// which stays open.
void lend_reader(MetafileReader& r, ReaderPlace& place, const uint8_t* data, size_t size);
// Back to the source at its place: its next byte is the one that came next before the loan. A file
// that cannot be positioned reads as ended from there.
void return_reader(MetafileReader& r, const ReaderPlace& place);
