#include "driver/messages.h"

void load_builtin_messages(MessageTable&) {}
const char* message(const MessageTable& table, uint16_t index) {
    return index < table.count && table.entries[index] ? table.entries[index] : "";
}
