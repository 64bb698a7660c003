#include "cgm/metafile_reader.h"

#include <cstring>

#include "platform/host.h"

namespace {

// The source's next raw bytes, for the clear-text reader.
uint32_t pull_source(void* context, uint8_t* destination, uint32_t capacity) {
    MetafileReader& r = *static_cast<MetafileReader*>(context);
    if (r.memory != nullptr) {
        size_t left = r.memory_size - r.memory_position;
        size_t n = left < capacity ? left : capacity;
        if (n > 0) std::memcpy(destination, r.memory + r.memory_position, n);
        r.memory_position += n;
        return static_cast<uint32_t>(n);
    }
    if (r.handle < 0 || r.file_lost) return 0;
    const long n = host_read(r.handle, destination, capacity);
    if (n <= 0) return 0;
    return static_cast<unsigned long>(n) > capacity ? capacity : static_cast<uint32_t>(n);
}

// A binary metafile begins with the command word of BEGIN METAFILE (class 0, id 1).
bool begins_binary(const uint8_t* bytes, size_t size) { return size >= 2 && bytes[0] == 0 && (bytes[1] & 0xE0) == 0x20; }

}  // namespace

bool is_clear_text_metafile(const uint8_t* bytes, size_t size) {
    const uint32_t window = size < kClearTextBlock ? static_cast<uint32_t>(size) : kClearTextBlock;
    return !begins_binary(bytes, size) && begins_clear_text(bytes, window);
}

namespace {

void fill_block(MetafileReader& r);

// Looks at the first block (already in the buffer) and, for clear text, starts reading the source
// again from its first byte as text.
void decide_encoding(MetafileReader& r) {
    r.encoding = MetafileReader::Encoding::binary;
    if (!is_clear_text_metafile(r.buffer + r.read_position, r.end_of_data - r.read_position)) return;
    if (r.memory != nullptr) {
        r.memory_position = 0;
    } else if (!host_seek(r.handle, 0)) {
        return;
    }
    r.encoding = MetafileReader::Encoding::clear_text;
    start_clear_text(r.clear, pull_source, &r);
    r.read_position = 0;
    r.end_of_data = encode_clear_text(r.clear, r.buffer, kReaderBufferSize);
}

// The next block: the next elements of a clear-text source, else the next bytes of the source.
void refill(MetafileReader& r) {
    if (r.encoding == MetafileReader::Encoding::clear_text) {
        r.read_position = 0;
        r.end_of_data = encode_clear_text(r.clear, r.buffer, kReaderBufferSize);
        return;
    }
    fill_block(r);
    if (r.encoding == MetafileReader::Encoding::undecided) decide_encoding(r);
}

// Fills the buffer with the next block of the source. Leaves it empty at the end of the file, on a
// failed read, and when nothing is open.
void fill_block(MetafileReader& r) {
    r.read_position = 0;
    r.end_of_data = 0;
    if (r.memory != nullptr) {
        size_t left = r.memory_size - r.memory_position;
        size_t n = left < kReaderBufferSize ? left : kReaderBufferSize;
        if (n > 0) std::memcpy(r.buffer, r.memory + r.memory_position, n);
        r.memory_position += n;
        r.end_of_data = static_cast<uint32_t>(n);
    } else if (r.handle >= 0 && !r.file_lost) {
        long n = host_read(r.handle, r.buffer, kReaderBufferSize);
        if (n > 0) r.end_of_data = n > long{kReaderBufferSize} ? kReaderBufferSize : static_cast<uint32_t>(n);
        r.file_position += r.end_of_data;
    }
}

// Skipping an in-memory source past an exhausted buffer moves its position without copying.
uint16_t skip_memory(MetafileReader& r, uint16_t count) {
    size_t left = r.memory_size - r.memory_position;
    size_t n = left < count ? left : count;
    r.memory_position += n;
    return static_cast<uint16_t>(n);
}

void forget_source(MetafileReader& r) {
    r.handle = -1;
    r.memory = nullptr;
    r.memory_size = 0;
    r.memory_position = 0;
    r.read_position = 0;
    r.end_of_data = 0;
    r.file_position = 0;
    r.file_lost = false;
    r.encoding = MetafileReader::Encoding::undecided;
}

}  // namespace

bool open_metafile(MetafileReader& r, const char* path) {
    close_metafile(r);
    int handle = host_open_read(path);
    if (handle < 0) return false;
    r.handle = handle;
    return true;
}

bool open_metafile_memory(MetafileReader& r, const uint8_t* data, size_t size) {
    close_metafile(r);
    static const uint8_t kNothing = 0;
    r.memory = data != nullptr ? data : &kNothing;
    r.memory_size = data != nullptr ? size : 0;
    return true;
}

void close_metafile(MetafileReader& r) {
    // Every handle held here was opened by open_metafile, whatever its number.
    if (r.handle >= 0) host_close(r.handle);
    forget_source(r);
}

int read_byte(MetafileReader& r) {
    if (r.read_position >= r.end_of_data) refill(r);
    if (r.read_position >= r.end_of_data) return -1;
    return r.buffer[r.read_position++];
}

uint16_t read_bytes(MetafileReader& r, uint8_t* destination, uint16_t count) {
    if (r.end_of_data - r.read_position >= count) {  // the usual case: all of them in the block
        if (destination != nullptr && count > 0) std::memcpy(destination, r.buffer + r.read_position, count);
        r.read_position += count;
        return count;
    }
    uint16_t taken = 0;
    while (taken < count) {
        uint16_t wanted = static_cast<uint16_t>(count - taken);
        if (r.read_position >= r.end_of_data) {
            if (destination == nullptr && r.memory != nullptr && r.encoding == MetafileReader::Encoding::binary) {
                taken = static_cast<uint16_t>(taken + skip_memory(r, wanted));
                break;
            }
            refill(r);
            if (r.read_position >= r.end_of_data) break;
        }
        uint32_t held = r.end_of_data - r.read_position;
        uint16_t n = held < wanted ? static_cast<uint16_t>(held) : wanted;
        if (destination != nullptr) {
            std::memcpy(destination, r.buffer + r.read_position, n);
            destination += n;
        }
        r.read_position += n;
        taken = static_cast<uint16_t>(taken + n);
    }
    return taken;
}

size_t memory_offset(const MetafileReader& r) { return r.memory_position - (r.end_of_data - r.read_position); }

void lend_reader(MetafileReader& r, ReaderPlace& place, const uint8_t* data, size_t size) {
    const uint32_t unread = r.end_of_data - r.read_position;
    place.handle = r.handle;
    place.memory = r.memory;
    place.memory_size = r.memory_size;
    place.offset = (r.memory != nullptr ? r.memory_position : r.file_position) - unread;
    place.clear_text = r.encoding == MetafileReader::Encoding::clear_text;
    place.text_position = r.memory_position;
    // The loan fills the buffer from its start with `size` bytes; the element's rest must lie above.
    const bool kept = size <= r.read_position;
    place.read_position = kept ? r.read_position : 0;
    place.end_of_data = kept ? r.end_of_data : 0;
    forget_source(r);  // the source stays open: the place holds it
    open_metafile_memory(r, data, size);
    r.encoding = MetafileReader::Encoding::binary;  // what is lent is binary, whatever it spells
}

void return_reader(MetafileReader& r, const ReaderPlace& place) {
    forget_source(r);
    r.handle = place.handle;
    r.memory = place.memory;
    r.memory_size = place.memory_size;
    if (place.clear_text) {
        // The text was not touched: it goes on where it stood, after the rest of the element.
        r.encoding = MetafileReader::Encoding::clear_text;
        r.memory_position = place.text_position;
        r.read_position = place.read_position;
        r.end_of_data = place.end_of_data;
        if (r.end_of_data == 0) r.clear.finished = true;  // the rest was lost: the file reads as cut
        return;
    }
    if (r.memory != nullptr) {
        r.memory_position = static_cast<size_t>(place.offset);
    } else if (r.handle >= 0) {
        // The buffer held the file's next bytes; they are read again from where they stood.
        r.file_position = place.offset;
        r.file_lost = !host_seek(r.handle, static_cast<long long>(place.offset));
    }
}
