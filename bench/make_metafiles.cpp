// Writes the benchmark's metafiles, deterministically (fixed seeds, integer random sequence):
//
//   make_metafiles picture KIND SIZE OUT      one picture of KIND (polyline, polygon, text, curve,
//                                             mixed, polybezier; or, repeating a pool of 1024
//                                             elements: text24, circle, bezier100, polyline500,
//                                             polygon40) of about SIZE bytes (suffix K or M allowed)
//   make_metafiles batch DIR COUNT            COUNT small mixed metafiles DIR/S00000.CGM ...
//   make_metafiles check FILE...              checks the element framing of each file and counts
//                                             its elements, and how many of them differ (as
//                                             bytes); exit status 1 when one is malformed
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "picture_generator.h"

namespace {

bool parse_size(const char* text, size_t& size) {
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(text, &end, 10);
    if (errno || end == text) return false;
    if (*end == 'K' || *end == 'k') v *= 1024ULL, ++end;
    else if (*end == 'M' || *end == 'm') v *= 1024ULL * 1024ULL, ++end;
    if (*end) return false;
    size = static_cast<size_t>(v);
    return true;
}

bool parse_picture(const char* text, bench::Picture& kind) {
    using bench::Picture;
    for (Picture p : {Picture::polyline, Picture::polygon, Picture::text, Picture::curve, Picture::mixed,
                      Picture::polybezier, Picture::text24, Picture::circle, Picture::bezier100,
                      Picture::polyline500, Picture::polygon40}) {
        if (std::strcmp(text, bench::picture_name(p)) == 0) {
            kind = p;
            return true;
        }
    }
    return false;
}

bool write_all(std::FILE* f, const std::vector<uint8_t>& bytes) {
    return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
}

// Streams a picture of about `target` bytes to `path` in blocks of about 1 MB.
bool write_picture(bench::Picture kind, size_t target, const char* path, uint64_t seed) {
    std::FILE* f = std::fopen(path, "wb");
    if (!f) {
        std::perror(path);
        return false;
    }
    bench::PictureGenerator g(kind, seed);
    g.begin("BENCH");
    size_t written = 0;
    bool ok = true;
    do {
        g.chunk();
        if (g.w.size() >= (1u << 20)) {
            ok = ok && write_all(f, g.w.bytes());
            written += g.w.size();
            g.w.clear();
        }
    } while (written + g.w.size() + 4 < target);
    g.end();
    ok = ok && write_all(f, g.w.bytes());
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) std::fprintf(stderr, "make_metafiles: error writing %s\n", path);
    return ok;
}

bool write_batch(const char* dir, unsigned count) {
    bench::Lcg sizes(0xB47C4u);
    for (unsigned i = 0; i < count; ++i) {
        char path[4096];
        std::snprintf(path, sizeof path, "%s/S%05u.CGM", dir, i);
        const size_t target = 512 + sizes.below(4096);
        std::vector<uint8_t> bytes = bench::make_metafile(bench::Picture::mixed, target, 1000 + i, "SMALL");
        std::FILE* f = std::fopen(path, "wb");
        if (!f) {
            std::perror(path);
            return false;
        }
        const bool ok = write_all(f, bytes);
        if (std::fclose(f) != 0 || !ok) {
            std::fprintf(stderr, "make_metafiles: error writing %s\n", path);
            return false;
        }
    }
    return true;
}

// Walks the framing of a whole file: every header, partition word, partition and pad must be there,
// the file must start with BEGIN METAFILE and end right behind END METAFILE.
bool check_file(const char* path) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) {
        std::perror(path);
        return false;
    }
    std::vector<uint8_t> data;
    uint8_t block[1 << 16];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0) data.insert(data.end(), block, block + n);
    std::fclose(f);

    std::map<std::pair<int, int>, unsigned long> counts;
    // Distinct elements by a 64-bit hash of their bytes, per class and id.
    std::map<std::pair<int, int>, std::set<uint64_t>> distinct;
    size_t at = 0, elements = 0;
    int first_class = -1, first_id = -1, last_class = -1, last_id = -1;
    auto word = [&](uint16_t& w) {
        if (at + 2 > data.size()) return false;
        w = static_cast<uint16_t>(data[at] << 8 | data[at + 1]);
        at += 2;
        return true;
    };
    auto fail = [&](const char* what) {
        std::fprintf(stderr, "%s: %s at byte %zu (element %zu)\n", path, what, at, elements);
        return false;
    };
    while (at < data.size()) {
        const size_t start = at;
        uint16_t command;
        if (!word(command)) return fail("command word cut short");
        const int cls = command >> 12, id = command >> 5 & 0x7F;
        size_t length = command & 0x1F;
        bool more = false;
        if (length == 31) {
            uint16_t lw;
            if (!word(lw)) return fail("long-form word cut short");
            more = lw & 0x8000;
            length = lw & 0x7FFF;
        }
        size_t total = 0;
        for (;;) {
            if (at + length > data.size()) return fail("partition cut short");
            at += length;
            total += length;
            if (!more) {
                // The element's end only is padded, to an even length.
                if (total & 1 && ++at > data.size()) return fail("pad byte missing");
                break;
            }
            uint16_t pw;
            if (!word(pw)) return fail("partition word cut short");
            more = pw & 0x8000;
            length = pw & 0x7FFF;
        }
        if (elements == 0) first_class = cls, first_id = id;
        last_class = cls, last_id = id;
        ++counts[{cls, id}];
        uint64_t hash = 14695981039346656037ULL;  // FNV-1a
        for (size_t i = start; i < at; ++i) hash = (hash ^ data[i]) * 1099511628211ULL;
        distinct[{cls, id}].insert(hash);
        ++elements;
    }
    if (first_class != 0 || first_id != 1) return fail("does not begin with BEGIN METAFILE");
    if (last_class != 0 || last_id != 2) return fail("does not end with END METAFILE");
    std::printf("%s: %zu bytes, %zu elements:", path, data.size(), elements);
    for (const auto& [key, count] : counts)
        std::printf(" %d/%d x%lu (%zu distinct)", key.first, key.second, count, distinct[key].size());
    std::printf("\n");
    return true;
}

int usage() {
    std::fprintf(stderr,
                 "usage: make_metafiles picture polyline|polygon|text|curve|mixed|polybezier|\n"
                 "                               text24|circle|bezier100|polyline500|polygon40 SIZE[K|M] OUT\n"
                 "       make_metafiles batch DIR COUNT\n"
                 "       make_metafiles check FILE...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string mode = argv[1];
    if (mode == "picture" && argc == 5) {
        bench::Picture kind;
        size_t size;
        if (!parse_picture(argv[2], kind) || !parse_size(argv[3], size)) return usage();
        return write_picture(kind, size, argv[4], 0x5EED0000u + static_cast<unsigned>(kind)) ? 0 : 1;
    }
    if (mode == "batch" && argc == 4) {
        size_t count;
        if (!parse_size(argv[3], count)) return usage();
        return write_batch(argv[2], static_cast<unsigned>(count)) ? 0 : 1;
    }
    if (mode == "check" && argc >= 3) {
        bool ok = true;
        for (int i = 2; i < argc; ++i) ok = check_file(argv[i]) && ok;
        return ok ? 0 : 1;
    }
    return usage();
}
