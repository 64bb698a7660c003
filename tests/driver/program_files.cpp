// What both hosts' runners share: the scratch directory's file operations that need no host, the
// programs under test and the metafile of a bare run.
#include <algorithm>

#include "driver/program_runner.h"

namespace {

// Offset of the strings section's marker within the last 2048 bytes, or the size when none.
size_t section_start(const Bytes& program) {
    static const char kMarker[] = "<STRINGS>";
    size_t window = program.size() > 2048 ? program.size() - 2048 : 0;
    auto found = std::search(program.begin() + static_cast<std::ptrdiff_t>(window), program.end(), kMarker,
                             kMarker + 9);
    return static_cast<size_t>(found - program.begin());
}

}  // namespace

void ScratchDir::write(const std::string& name, const Bytes& bytes) const { write_whole(at(name), bytes); }
void ScratchDir::write(const std::string& name, const std::string& text) const {
    write_whole(at(name), Bytes(text.begin(), text.end()));
}
void ScratchDir::write_file(const std::string& path, const std::string& text) {
    write_whole(path, Bytes(text.begin(), text.end()));
}
Bytes ScratchDir::read(const std::string& name) const { return read_whole(at(name)); }

ProgramRun ScratchDir::run(const std::vector<std::string>& arguments, const std::string& input) const {
    RunOptions options;
    options.input = input;
    return run(arguments, options);
}

const std::string& shipped_program() {
    static const std::string path = DRAWPORT_EXE;
    return path;
}

bool program_has_section() {
    static const bool has = [] {
        const Bytes program = read_whole(shipped_program());
        return section_start(program) < program.size();
    }();
    return has;
}

Bytes program_without_section(Bytes program) {
    program.resize(section_start(program));
    return program;
}

const char kBuiltinUsage[] =
    "Convert CGM to FMT  (c) drawport developers\n"
    "\n"
    "Usage: drawport cgmfile[.cgm] [...] [output] [range]\n"
    "\n"
    "Parameters:\n"
    "\n"
    "\tcgmfile   metafile names (binary or clear-text CGM)\n"
    "\toutput    name of FMT file or output directory\n"
    "\trange     graph range\n";

Bytes empty_metafile() { return CgmBuilder().begin_metafile("EMPTY").end_metafile().bytes(); }
