// Every element of a binary metafile as text, as the decoder frames and decodes it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

// unended: every element whole, but the last metafile has no END METAFILE.
enum class MetafileDumpResult { complete, not_a_metafile, cut_short, unended };

// Follows the decoder's state over the bytes, as a conversion's decoder has it, and writes for each
// element its offset, class, id, name and parameter length and its parameters decoded under the
// precisions in force at that moment ("no effect" where the converter passes an element over).
MetafileDumpResult dump_metafile(const uint8_t* data, size_t size, std::FILE* out);
