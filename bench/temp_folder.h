// A folder of this process's own under the system's temporary folder, removed with everything in it when
// the object goes. Two copies of a benchmark run side by side each get their own, so neither removes or
// overwrites the other's files halfway through a case.
#pragma once
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace qm::bench {

class TempFolder {
public:
    explicit TempFolder(const std::string& stem) {
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        std::random_device seed;
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::filesystem::path candidate = base / (stem + "-" + std::to_string(seed()));
            std::error_code ec;
            // True only when this call made the folder: one that exists belongs to someone else.
            if (std::filesystem::create_directory(candidate, ec)) {
                path_ = std::move(candidate);
                return;
            }
        }
        throw std::runtime_error("can't make a temporary folder for " + stem);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace qm::bench
