// libFuzzer target: arbitrary bytes through the whole per-file conversion. The document is kept
// in memory and must come out well formed for every input: a record whose length disagrees with
// its contents, or a missing end record, counts as a finding like a crash.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "convert/conversion.h"
#include "robustness/document_check.h"
#include "convert/session.h"

namespace {
Session g_session;
std::vector<uint8_t> g_document;  // reused from input to input

bool keep(void*, const uint8_t* data, size_t size) {
    g_document.insert(g_document.end(), data, data + size);
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool started = false;
    if (!started) {
        reset_session(g_session);
        started = true;
    }
    // The run's state carries from file to file, as in a batch; only the per-file resets apply.
    g_document.clear();
    ConversionOutcome outcome = convert_memory(g_session, data, size, "FUZZ.FMT", keep, nullptr);
    // A file cut short is written as far as it goes, and that document must be whole too.
    if (outcome == ConversionOutcome::finished || outcome == ConversionOutcome::cut_short) {
        std::string fault = document_fault(g_document.data(), g_document.size());
        if (!fault.empty()) {
            std::fprintf(stderr, "malformed document (%zu bytes): %s\n", g_document.size(), fault.c_str());
            __builtin_trap();
        }
    }
    return 0;
}
