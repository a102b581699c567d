// The update manifest as the update check reads it, and the version comparison it feeds.
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "update/updater.h"

// One seed is well formed, one has a version with a suffix and a zip name with a parent path, and
// one has members of the wrong type.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qm::fuzz::writeSeedsWhenAsked([] {
        const std::string digest(64, 'a');
        return std::vector<std::string>{
            R"({"version": "0.9.8", "zip": "quillmar-0.9.8.zip", "sha256": ")" + digest + "\"}",
            R"({"version": "1.2.3 beta", "zip": "../x.zip", "sha256": ")" + digest + "\"}",
            R"({"version": 1, "zip": []})"};
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<qm::game::UpdateManifest> m = qm::game::readManifest(text)) {
        // 64 is the length of a SHA-256 digest in hex.
        if (m->zip.empty() || m->sha256.size() != 64) std::abort();
        const bool newer = qm::game::isNewerVersion(m->version, "0.9.7");
        // Two versions can't each be newer than the other.
        if (newer && qm::game::isNewerVersion("0.9.7", m->version)) std::abort();
    }
    // Runs on the raw input too, so the parser also sees texts that are no manifest.
    qm::game::parseVersion(text);
    return 0;
}
