// The input/output floor of one conversion: what the machine needs to read a metafile and write a
// document of a given size the way the converter does, with nothing computed in between.
//
//   io_floor IN OUT SIZE      reads IN with read() in 1 MiB blocks, writes SIZE bytes in 1 MiB
//                             blocks to a new temporary file beside OUT and renames it over OUT;
//                             where OUT exists, the new file is flushed to the disk before the
//                             rename and the directory after it, as the converter makes a
//                             replacement durable
//   io_floor batch IN_DIR OUT_DIR LIST
//                             the same for each line "STEM SIZE" of LIST, one after the other:
//                             IN_DIR/STEM.CGM read (a small file takes one read()), SIZE bytes
//                             written to a temporary file in OUT_DIR that is renamed over
//                             OUT_DIR/STEM.FMT; LIST is read before the first file
//
// Exit status 0 on success, 1 on a failed read, write, close or rename, 2 on a usage error.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t kBlock = size_t{1} << 20;

// One buffer for both directions: the bytes written are whatever the last read left there.
alignas(4096) uint8_t buffer[kBlock];

// Up to the end of the file, or, with `short_read_ends`, up to the first read that does not fill
// the block: the whole of a small file in one read().
bool read_all(const char* path, bool short_read_ends = false) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::perror(path);
        return false;
    }
    for (;;) {
        const ssize_t n = read(fd, buffer, kBlock);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            std::perror(path);
            close(fd);
            return false;
        }
        if (short_read_ends && static_cast<size_t>(n) < kBlock) break;
    }
    close(fd);
    return true;
}

bool write_all(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The directory that holds `path`, flushed so that a rename in it is on the disk.
void flush_directory_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// As the converter does: a new file beside the output (O_EXCL), written, closed, renamed over it;
// a replacement flushed to the disk before its rename, and its directory after it.
bool write_document(const char* path, unsigned long long size) {
    const bool replacing = access(path, F_OK) == 0;
    std::string temp = path;
    const size_t slash = temp.rfind('/');
    temp.resize(slash == std::string::npos ? 0 : slash + 1);
    temp += ".io_floor-" + std::to_string(static_cast<long>(getpid())) + ".tmp";
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        std::perror(temp.c_str());
        return false;
    }
    bool ok = true;
    while (ok && size > 0) {
        const size_t n = size < kBlock ? static_cast<size_t>(size) : kBlock;
        ok = write_all(fd, buffer, n);
        size -= n;
    }
    if (ok && replacing) ok = fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    if (ok && std::rename(temp.c_str(), path) != 0) ok = false;
    if (ok && replacing) flush_directory_of(path);
    if (!ok) {
        std::perror(path);
        unlink(temp.c_str());
    }
    return ok;
}

struct BatchFile {
    std::string stem;
    unsigned long long size;
};

// The list of a batch, whole, so that reading it is not timed with the files.
bool read_list(const char* path, std::vector<BatchFile>& files) {
    std::FILE* f = std::fopen(path, "r");
    if (!f) {
        std::perror(path);
        return false;
    }
    char stem[4096];
    unsigned long long size;
    int n;
    while ((n = std::fscanf(f, "%4095s %llu", stem, &size)) == 2) files.push_back({stem, size});
    const bool ok = n == EOF && !std::ferror(f);
    std::fclose(f);
    if (!ok) std::fprintf(stderr, "io_floor: %s: expected lines \"STEM SIZE\"\n", path);
    return ok;
}

int run_batch(const char* in_dir, const char* out_dir, const char* list) {
    std::vector<BatchFile> files;
    if (!read_list(list, files)) return 2;
    std::string in, out;
    for (const BatchFile& file : files) {
        in.assign(in_dir).append("/").append(file.stem).append(".CGM");
        out.assign(out_dir).append("/").append(file.stem).append(".FMT");
        if (!read_all(in.c_str(), true) || !write_document(out.c_str(), file.size)) return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "batch") == 0) return run_batch(argv[2], argv[3], argv[4]);
    if (argc != 4) {
        std::fprintf(stderr, "usage: io_floor IN OUT SIZE\n       io_floor batch IN_DIR OUT_DIR LIST\n");
        return 2;
    }
    char* end = nullptr;
    errno = 0;
    const unsigned long long size = std::strtoull(argv[3], &end, 10);
    if (errno != 0 || end == argv[3] || *end != 0) {
        std::fprintf(stderr, "io_floor: bad size %s\n", argv[3]);
        return 2;
    }
    if (!read_all(argv[1])) return 1;
    return write_document(argv[2], size) ? 0 : 1;
}
