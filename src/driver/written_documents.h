// The files this run has written, by identity, so that a later document of the same run never
// replaces an earlier one (two inputs of one name, or "plot.cgm" whose second picture's
// document "plot-2.FMT" is the first document of an input "plot-2.cgm").
#pragma once
#include <cstdint>

#include "platform/host.h"

// Fixed room: an open-addressed table whose size is a power of two, at most 77% full, so that
// probes stay short.
constexpr uint32_t kRememberedDocuments = 100000;
constexpr uint32_t kWrittenSlots = 131072;

// The two numbers of a remembered identity, without initialisers: `used` alone tells which slots
// hold one, so that the table's megabytes stay untouched until documents are remembered in them.
struct WrittenSlot {
    uint64_t volume;
    uint64_t file;
};

struct WrittenDocuments {
    WrittenSlot slots[kWrittenSlots];
    bool used[kWrittenSlots];
    uint32_t count;
};

void clear_written_documents(WrittenDocuments& written);
// Remembers one more document; beyond the room, later ones are not remembered.
void remember_document(WrittenDocuments& written, const FileIdentity& identity);
bool was_written(const WrittenDocuments& written, const FileIdentity& identity);
