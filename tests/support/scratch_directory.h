// A fresh directory under the system's temporary directory for a test that writes files, removed
// with everything in it. Only std::filesystem, so that the same tests run on every host.
#pragma once
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class ScratchDirectory {
public:
    explicit ScratchDirectory(const char* prefix) {
        namespace fs = std::filesystem;
        const fs::path base = fs::temp_directory_path();
        // Test programs run side by side: a directory that another one made first is passed over.
        uint64_t seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        for (uint32_t attempt = 0; attempt < 1000; ++attempt) {
            fs::path candidate = base / (prefix + std::to_string(seed + attempt * 7919u));
            std::error_code error;
            if (fs::create_directory(candidate, error)) {
                path_ = candidate;
                return;
            }
        }
        std::abort();
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // A name inside the directory, as a path string for the host's own calls.
    std::string at(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};
