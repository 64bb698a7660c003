// libFuzzer target: arbitrary bytes through the whole per-file conversion, every picture into a
// document of its own as on disk. Each document is kept in memory and must come out well formed
// for every input: a record whose length disagrees with its contents, or a missing end record,
// counts as a finding like a crash. Every third document is declined, as a user may.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "convert/conversion.h"
#include "convert/session.h"
#include "fmt_document_reader.h"

namespace {
Session g_session;
std::vector<uint8_t> g_document;  // reused from document to document

bool keep(void*, const uint8_t* data, size_t size) {
    g_document.insert(g_document.end(), data, data + size);
    return true;
}

bool begin_document(void*, uint32_t number, FmtWriter& writer, const char*& name) {
    if (number % 3 == 0) return false;
    g_document.clear();
    open_writer(writer, keep, nullptr);
    name = "FUZZ.FMT";
    return true;
}

void end_document(void*, bool written) {
    if (!written) return;
    std::string fault = converted_document_fault(g_document.data(), g_document.size());
    if (!fault.empty()) {
        std::fprintf(stderr, "malformed document (%zu bytes): %s\n", g_document.size(), fault.c_str());
        __builtin_trap();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool started = false;
    if (!started) {
        reset_session(g_session);
        started = true;
    }
    // The run's state carries from file to file, as in a batch; only the per-file resets apply.
    const DocumentTarget target{begin_document, end_document, nullptr, true};
    convert_bytes(g_session, data, size, target);  // a file cut short is written as far as it goes
    return 0;
}
