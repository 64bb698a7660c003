/*
 * Fills a message table with pointers to static texts and looks them up by index; until a load
 * sets the count, each lookup gives an empty string.
 */
#include "driver/messages.h"

namespace {

// The texts that serve when no strings section is found behind the executable.
const char* const kBuiltinMessages[] = {
    "",
    "drawport",
    ".CGM",
    ".FMT",
    "A1..H20",
    "YOSJ",
    "N",
    "Q",
    "!",
    "Directory %s does not exist, create it [Y/N] ? ",
    "%s already exists, overwrite it [Y/N] ? ",
    "Invalid range: ",
    "Invalid output directory or file: ",
    "Cannot create directory: ",
    "File not found: ",
    "Invalid metafile: ",
    "Cannot open ",
    "Error writing: ",
    "Internal error",
    "Convert CGM to FMT  (c) drawport developers",
    "",
    "Usage: %s cgmfile[.cgm] [...] [output] [range]",
    "",
    "Parameters:",
    "",
    "\tcgmfile   metafile names (binary or clear-text CGM)",
    "\toutput    name of FMT file or output directory",
    "\trange     graph range",
};
// Positions must match MessageIndex, and the usage text runs from entry 19 up to this count.
constexpr uint16_t kBuiltinCount = sizeof kBuiltinMessages / sizeof kBuiltinMessages[0];
static_assert(kBuiltinCount == 28, "the built-in table ends with the last usage line, entry 27");

}  // namespace

void load_builtin_messages(MessageTable& table) {
    // Entries 28 to 276 become null, so no pointer from an earlier load survives.
    for (uint16_t i = 0; i <= kMessageCapacity; ++i) table.entries[i] = i < kBuiltinCount ? kBuiltinMessages[i] : nullptr;
    table.count = kBuiltinCount;
}

// Never gives null: an index at or beyond count, or a null entry below it, yields "", which
// callers pass straight to string functions.
const char* message(const MessageTable& table, uint16_t index) {
    return index < table.count && table.entries[index] ? table.entries[index] : "";
}
