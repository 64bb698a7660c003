// One metafile converted into one FMT document: header, object records, end record.
#pragma once
#include <cstddef>
#include <cstdint>

#include "fmt/fmt_writer.h"

struct Session;

enum class ConversionOutcome { not_opened, not_a_metafile, finished };

constexpr int kHeaderSize = 144;
extern const uint8_t kHeaderTemplate[kHeaderSize];

ConversionOutcome convert_file(Session& s, const char* input_path, const char* output_path, uint16_t width,
                               uint16_t height);
// The same conversion over a metafile in memory, into a sink instead of a file (tests, the fuzzer,
// the tools). `output_name` gives the graph name. No question is asked and no progress line shown;
// gives the outcome, and `finished` only when the sink took every byte (`not_opened` when it refused
// some).
ConversionOutcome convert_memory(Session& s, const uint8_t* data, size_t size, const char* output_name, FmtSink sink,
                                 void* context);
int begin_document(Session& s, const char* input_path, const char* output_path);
void end_document(Session& s);

// Fills the 144-byte header: the graph name taken from the output path (base name without its
// extension, upper-cased, at most 13 characters) and the run's range.
void build_header(const Session& s, const char* output_path, uint8_t header[kHeaderSize]);
// The template's graph name field must open with "<", or no name can be put in it.
bool header_template_is_sound();
