// The folders of src/ are layers: driver over convert over cgm, geometry and fmt over platform.
// An include may only point to its own folder or to a lower floor; cgm, geometry and fmt know
// nothing of each other. (tools/include-graph draws the same graph and checks for cycles.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

namespace {

const std::map<std::string, int> kFloor = {
    {"driver", 3}, {"convert", 2}, {"cgm", 1}, {"geometry", 1}, {"fmt", 1}, {"platform", 0},
};

TEST(Layers, IncludesPointDownOnly) {
    const std::filesystem::path src = std::filesystem::path(DRAWPORT_SOURCE_DIR) / "src";
    const std::regex include(R"re(^\s*#\s*include\s+"([a-z_]+)/[A-Za-z0-9_]+\.h")re");
    int files = 0;
    for (const auto& [folder, floor] : kFloor) {
        for (const auto& entry : std::filesystem::directory_iterator(src / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            ++files;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                std::smatch m;
                if (!std::regex_search(line, m, include) || m[1] == folder) continue;
                auto target = kFloor.find(m[1]);
                ASSERT_NE(target, kFloor.end()) << entry.path() << ": " << line;
                EXPECT_LT(target->second, floor) << entry.path() << " includes upward or sideways: " << line;
            }
        }
    }
    EXPECT_GT(files, 50);
}

}  // namespace
