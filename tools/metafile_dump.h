// Every element of a binary metafile as text, as the converter frames and decodes it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

// unended: every element whole, but the last metafile has no END METAFILE.
enum class MetafileDumpResult { complete, not_a_metafile, cut_short, unended };

// Runs the whole conversion over the bytes (its output is dropped) and writes, for each element
// as the converter reads it, its offset, class, id, name and parameter length and its parameters
// decoded under the precisions in force at that moment.
MetafileDumpResult dump_metafile(const uint8_t* data, size_t size, std::FILE* out);
