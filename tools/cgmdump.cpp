// cgmdump FILE.CGM: every element of a binary metafile as text, with its class, id, name,
// parameter length and parameters as the converter decodes them.
#include <cstdio>

#include "file_bytes.h"
#include "metafile_dump.h"
#include "tool_usage.h"

int main(int argc, char** argv) {
    ByteVector bytes;
    const int code = take_one_file(argc, argv, "cgmdump", "Usage: cgmdump FILE.CGM\n", bytes);
    if (code >= 0) return code;
    MetafileDumpResult result = dump_metafile(bytes.data(), bytes.size(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "cgmdump: Error writing the dump\n");
        return 2;
    }
    switch (result) {
        case MetafileDumpResult::complete:
            return 0;
        case MetafileDumpResult::not_a_metafile:
            std::fprintf(stderr, "cgmdump: Invalid metafile: %s\n", argv[1]);
            return 1;
        case MetafileDumpResult::cut_short:
            std::fprintf(stderr, "cgmdump: %s: the file ends inside an element\n", argv[1]);
            return 1;
        case MetafileDumpResult::unended:
            std::fprintf(stderr, "cgmdump: %s: the file ends before its END METAFILE\n", argv[1]);
            return 1;
    }
    return 1;
}
