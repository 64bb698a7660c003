// One metafile converted into graph documents: header, object records, end record.
#pragma once
#include <cstddef>
#include <cstdint>

#include "convert/document_target.h"
#include "fmt/fmt_writer.h"

struct Session;

// `cut_short`: the document was written as far as the metafile goes, but the file ends before the
// END METAFILE of a metafile it began (between elements or inside one).
enum class ConversionOutcome { not_opened, not_a_metafile, finished, cut_short };


// Reads the next element and does what its row says: decodes what it stores, runs its handler,
// and passes over whatever it still holds. 0, or -1 at the end of the file.
int convert_next_element(Session& s);

ConversionOutcome convert_file(Session& s, const char* input_path, const DocumentTarget& target);
// The same conversion over a metafile in memory.
ConversionOutcome convert_bytes(Session& s, const uint8_t* data, size_t size, const DocumentTarget& target);
// A metafile in memory into one document on a sink, every picture in it (tests, the fuzzer, the
// tools). `document_name` gives the graph name. `finished` or `cut_short` only when the sink took
// every byte (`not_opened` when it refused some).
ConversionOutcome convert_memory(Session& s, const uint8_t* data, size_t size, const char* document_name,
                                 FmtSink sink, void* context);

// The same, element by element (the tools): the first element read and checked and the header
// written (false, with the source closed, when the bytes are no metafile); then
// convert_next_element up to the end; then the end record.
bool start_memory_conversion(Session& s, const uint8_t* data, size_t size, const char* document_name, FmtSink sink,
                             void* context);
ConversionOutcome finish_memory_conversion(Session& s);
