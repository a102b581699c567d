// Small helpers shared by the update tests: a scratch folder, whole-file reads and writes, and the packages
// and manifests the updater is offered.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace qm::test {

// A fresh folder under the system's temporary folder, removed again at the end of the test.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
        path = base / ("qm-update-" + std::to_string(std::random_device{}()));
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

// A zip of stored entries (names ending in '/' are folders).
inline std::string storedZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    auto put16 = [](std::string& out, uint32_t v) { out += char(v & 0xFF), out += char((v >> 8) & 0xFF); };
    auto put32 = [&](std::string& out, uint32_t v) { put16(out, v & 0xFFFF), put16(out, v >> 16); };
    std::string out, central;
    for (const auto& [name, data] : entries) {
        const uint32_t offset = uint32_t(out.size());
        put32(out, 0x04034b50), put16(out, 20), put16(out, 0), put16(out, 0), put32(out, 0), put32(out, 0);
        put32(out, uint32_t(data.size())), put32(out, uint32_t(data.size()));
        put16(out, uint16_t(name.size())), put16(out, 0);
        out += name + data;
        put32(central, 0x02014b50), put16(central, 20), put16(central, 20), put16(central, 0), put16(central, 0);
        put32(central, 0), put32(central, 0), put32(central, uint32_t(data.size())), put32(central, uint32_t(data.size()));
        put16(central, uint16_t(name.size())), put16(central, 0), put16(central, 0);
        put16(central, 0), put16(central, 0), put32(central, 0), put32(central, offset);
        central += name;
    }
    const uint32_t centralOffset = uint32_t(out.size());
    out += central;
    put32(out, 0x06054b50), put16(out, 0), put16(out, 0), put16(out, uint16_t(entries.size()));
    put16(out, uint16_t(entries.size())), put32(out, uint32_t(central.size())), put32(out, centralOffset), put16(out, 0);
    return out;
}

inline std::string manifest(const std::string& version, const std::string& zip, const std::string& digest) {
    return nlohmann::json{{"version", version}, {"zip", zip}, {"sha256", digest}}.dump();
}

// An environment variable set for one scope and put back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { previous ? setenv(name, previous->c_str(), 1) : unsetenv(name); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name;
    std::optional<std::string> previous;
};

}  // namespace qm::test
