// libFuzzer target: arbitrary bytes through the whole per-file conversion into a discarding sink.
#include <cstddef>
#include <cstdint>

#include "fmt/document.h"
#include "session.h"

namespace {
Session g_session;

bool discard(void*, const uint8_t*, size_t) { return true; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool started = false;
    if (!started) {
        reset_session(g_session);
        started = true;
    }
    // The run's state carries from file to file, as in a batch; only the per-file resets apply.
    convert_memory(g_session, data, size, "FUZZ.FMT", discard, nullptr);
    return 0;
}
