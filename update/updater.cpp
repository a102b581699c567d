#include "update/updater.h"

#include <cstdlib>

namespace qm::game {

namespace {

// The build's own manifest; none yet, so without a manifest from the environment or the content the
// updater stays off.
constexpr const char* kBuiltInManifest = "";

bool envSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

std::string manifestUrl(const std::string& defaultUrl) {
    if (envSet("QUILLMAR_UPDATE_MANIFEST")) return std::getenv("QUILLMAR_UPDATE_MANIFEST");
    if (envSet("QUILLMAR_LAUNCHER")) return {};
    if (!defaultUrl.empty()) return defaultUrl;
    return kBuiltInManifest;
}

Updater::~Updater() {
    if (worker.joinable()) worker.join();
}

void Updater::check(const std::string& manifest, const std::string& currentVersion) {
    std::lock_guard lock(mutex);
    if (manifest.empty()) return;
    if (current.state == UpdateState::Checking || current.state == UpdateState::Downloading) return;
    // This build carries no HTTPS client, so a check cannot reach the manifest.
    current.state = UpdateState::Failed;
    current.version = currentVersion;
    current.message = "this build can't download updates";
}

void Updater::download() {
    std::lock_guard lock(mutex);
    if (current.state != UpdateState::Available) return;
    current.state = UpdateState::Failed;
    current.message = "this build can't download updates";
}

UpdateStatus Updater::status() const {
    std::lock_guard lock(mutex);
    return current;
}

std::filesystem::path Updater::unpackedFolder() const {
    std::lock_guard lock(mutex);
    return unpacked;
}

bool Updater::install(bool /*relaunch*/) {
    std::lock_guard lock(mutex);
    current.state = UpdateState::Failed;
    current.message = "nothing to install";
    return false;
}

}  // namespace qm::game
