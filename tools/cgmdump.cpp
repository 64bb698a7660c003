// cgmdump FILE.CGM: every element of a binary metafile as text, with its class, id, name,
// parameter length and parameters as the converter decodes them.
#include <cstdio>

#include "file_bytes.h"
#include "metafile_dump.h"
#include "tool_usage.h"

int main(int argc, char** argv) {
    const char* usage = "Usage: cgmdump FILE.CGM\n";
    if (asks_for_help(argc, argv)) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc != 2) {
        std::fputs(usage, stderr);
        return 2;
    }
    ByteVector bytes;
    if (!read_whole_file(argv[1], bytes)) {
        std::fprintf(stderr, "cgmdump: Cannot open %s\n", argv[1]);
        return 2;
    }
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
    }
    return 1;
}
