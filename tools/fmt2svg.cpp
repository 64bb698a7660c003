// fmt2svg FILE.FMT [OUT.SVG] [--png]: the picture of an FMT graph document as SVG, and with --png
// also as a PNG file rasterised by rsvg-convert.
#include <cstdio>
#include <cstring>
#include <string>

#include "file_bytes.h"
#include "fmt_document_reader.h"
#include "svg_picture.h"
#include "tool_usage.h"

#ifndef _WIN32
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

namespace {

// The path with the extension of its last component replaced (or added). As for drawport, the
// extension begins at the last dot, and a dot that begins the name is no extension.
std::string with_extension(const std::string& path, const char* extension) {
    size_t slash = path.find_last_of("/\\");
    size_t base = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = path.rfind('.');
    bool has_extension = dot != std::string::npos && dot > base;
    return (has_extension ? path.substr(0, dot) : path) + extension;
}

#ifndef _WIN32
// A relative name that begins with "-" would be read as an option.
std::string not_an_option(const std::string& path) { return !path.empty() && path[0] == '-' ? "./" + path : path; }
#endif

// Runs rsvg-convert without a shell, so that no name needs quoting; true when it succeeded.
bool rasterise(const std::string& svg, const std::string& png) {
#ifdef _WIN32
    (void)svg;
    (void)png;
    std::fprintf(stderr, "fmt2svg: --png is not available here; run: rsvg-convert -o %s %s\n", png.c_str(), svg.c_str());
    return false;
#else
    std::string program = "rsvg-convert", output_switch = "-o";
    std::string png_arg = not_an_option(png), svg_arg = not_an_option(svg);
    char* args[] = {program.data(), output_switch.data(), png_arg.data(), svg_arg.data(), nullptr};
    pid_t child;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, args, environ) != 0) {
        std::fprintf(stderr, "fmt2svg: --png needs rsvg-convert (Debian package librsvg2-bin)\n");
        return false;
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "fmt2svg: rsvg-convert failed on %s\n", svg.c_str());
        return false;
    }
    return true;
#endif
}

constexpr const char* kUsage = "Usage: fmt2svg FILE.FMT [OUT.SVG] [--png]\n";

int usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (asks_for_help(argc, argv)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const char* input = nullptr;
    const char* output = nullptr;
    bool png = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--png") == 0) {
            png = true;
        } else if (input == nullptr) {
            input = argv[i];
        } else if (output == nullptr) {
            output = argv[i];
        } else {
            return usage();
        }
    }
    if (input == nullptr) return usage();
    std::string svg_path = output != nullptr ? output : with_extension(input, ".svg");
    if (png && svg_path == "-") {
        std::fprintf(stderr, "fmt2svg: --png needs the SVG in a file, not on the standard output\n");
        return usage();
    }
    if (svg_path == input) {
        std::fprintf(stderr, "fmt2svg: the picture would replace its own input %s\n", input);
        return 2;
    }

    ByteVector bytes;
    if (!read_whole_file(input, bytes)) {
        std::fprintf(stderr, "fmt2svg: Cannot open %s\n", input);
        return 2;
    }
    FmtDocument doc = read_fmt_document(bytes.data(), bytes.size());
    // Not one record could be read: this is no FMT document, and an empty picture would only hide that.
    if (doc.records.empty()) {
        std::fprintf(stderr, "fmt2svg: %s is not an FMT document: %s\n", input, doc.damage.c_str());
        return 1;
    }
    if (!write_whole_file(svg_path.c_str(), svg_picture(doc))) {
        std::fprintf(stderr, "fmt2svg: Error writing: %s\n", svg_path.c_str());
        return 2;
    }
    // A damaged document still shows what came before the bad record.
    if (doc.damaged)
        std::fprintf(stderr, "fmt2svg: %s: damaged record at offset %zu: %s\n", input, doc.damage_offset,
                     doc.damage.c_str());
    if (png && !rasterise(svg_path, with_extension(svg_path, ".png"))) return 3;
    return doc.damaged ? 1 : 0;
}
