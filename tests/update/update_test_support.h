// Small helpers shared by the update tests: a scratch folder and whole-file reads and writes.
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>

namespace qm::test {

// A fresh folder under the system's temporary folder, removed again at the end of the test.
class ScratchFolder {
public:
    ScratchFolder() {
        path = std::filesystem::temp_directory_path() / ("qm-update-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return path / name; }
    std::filesystem::path path;
};

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Bytes that differ from position to position, so a shifted or repeated piece shows.
inline std::string patternBytes(size_t length, uint32_t seed = 1) {
    std::string bytes(length, '\0');
    std::mt19937 random(seed);
    for (char& c : bytes) c = char(random() & 0xFF);
    return bytes;
}

}  // namespace qm::test
