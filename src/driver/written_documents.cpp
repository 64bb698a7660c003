/*
 * Keeps a set of file identities in an open-addressed table with linear probing. Adding looks the
 * identity up first, so a duplicate takes no second slot. Both walks start at the same mixed slot
 * and stop at the first unused one; entries leave only when the whole table is cleared, so no gap
 * ever cuts a probe short.
 */
#include "driver/written_documents.h"

#include <cstring>

namespace {

static_assert((kWrittenSlots & (kWrittenSlots - 1)) == 0, "the slot index is masked");
static_assert(kRememberedDocuments < kWrittenSlots, "a probe always meets a free slot");

bool same(const WrittenSlot& a, const FileIdentity& b) { return a.volume == b.volume && a.file == b.file; }

// Inode numbers of one directory lie close together: mixed, so that they spread over the slots.
uint32_t first_slot(const FileIdentity& identity) {
    // The products wrap modulo 2^64; the shift then folds higher bits into the low 17 that the
    // mask keeps.
    uint64_t h = identity.file * 0x9E3779B97F4A7C15u ^ identity.volume * 0xC2B2AE3D27D4EB4Fu;
    h ^= h >> 29;
    return static_cast<uint32_t>(h) & (kWrittenSlots - 1);
}

}  // namespace

void clear_written_documents(WrittenDocuments& written) {
    // Old identities stay in `slots`, unread while their flags are false.
    std::memset(written.used, 0, sizeof written.used);
    written.count = 0;
}

void remember_document(WrittenDocuments& written, const FileIdentity& identity) {
    if (was_written(written, identity) || written.count >= kRememberedDocuments) return;
    uint32_t slot = first_slot(identity);
    while (written.used[slot]) slot = (slot + 1) & (kWrittenSlots - 1);
    written.slots[slot] = WrittenSlot{identity.volume, identity.file};
    written.used[slot] = true;
    ++written.count;
}

bool was_written(const WrittenDocuments& written, const FileIdentity& identity) {
    // From slot 131071 the mask leads back to slot 0.
    for (uint32_t slot = first_slot(identity); written.used[slot]; slot = (slot + 1) & (kWrittenSlots - 1))
        if (same(written.slots[slot], identity)) return true;
    return false;
}
