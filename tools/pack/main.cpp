// qm-pack: builds, lists and unpacks game packs.
//   qm-pack create OUT.pak GAMEDATA_DIR ASSETS_DIR
//   qm-pack list PACK
//   qm-pack extract PACK DIR
// Exit status 0 on success; 1 with one line on stderr on failure.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "content/directory_vfs.h"
#include "content/pack.h"

namespace fs = std::filesystem;

namespace {

fs::path toPath(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string toUtf8(const fs::path& p) {
    const std::u8string s = p.generic_u8string();
    return std::string(s.begin(), s.end());
}

int fail(const std::string& reason) {
    std::cerr << "qm-pack: " << reason << "\n";
    return 1;
}

int usage() {
    return fail("usage: qm-pack create OUT.pak GAMEDATA_DIR ASSETS_DIR | list PACK | extract PACK DIR");
}

std::optional<std::string> readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Adds every regular file below `folder` as prefix + its relative path. Unlike a content source, which
// treats any trouble as absence, the tool must not quietly build a pack with files missing.
bool gather(const std::string& folder, const std::string& prefix, std::vector<qm::PackItem>& items,
            std::string& reason) {
    const fs::path base = toPath(folder);
    std::error_code ec;
    if (!fs::is_directory(base, ec)) {
        reason = "can't read folder " + folder;
        return false;
    }
    fs::recursive_directory_iterator it(base, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) {
            if (typeError) {
                reason = "can't read " + toUtf8(it->path());
                return false;
            }
            continue;
        }
        std::optional<std::string> bytes = readFile(it->path());
        if (!bytes) {
            reason = "can't read file " + toUtf8(it->path());
            return false;
        }
        items.push_back({prefix + toUtf8(it->path().lexically_relative(base)), std::move(*bytes)});
    }
    if (ec) {
        reason = "can't read folder " + folder + ": " + ec.message();
        return false;
    }
    return true;
}

int create(const std::string& out, const std::string& gameData, const std::string& assets) {
    std::vector<qm::PackItem> items;
    std::string reason;
    if (!gather(gameData, "game-data/", items, reason) || !gather(assets, "assets/", items, reason)) {
        return fail(reason);
    }
    std::sort(items.begin(), items.end(), [](const qm::PackItem& a, const qm::PackItem& b) { return a.name < b.name; });
    std::random_device random;
    const std::uint64_t nonce = (std::uint64_t{random()} << 32) ^ random();
    if (!qm::writePack(out, items, qm::kPackKey, nonce)) return fail("can't write " + out);
    return 0;
}

int list(const std::string& pack) {
    const std::optional<qm::PackVfs> vfs = qm::PackVfs::open(pack, qm::kPackKey, "");
    if (!vfs) return fail("can't open pack " + pack);
    for (const auto& [name, entry] : vfs->allEntries()) std::cout << name << "\n";
    std::cout.flush();
    return std::cout ? 0 : fail("can't write the listing");
}

int extract(const std::string& pack, const std::string& dir) {
    const std::optional<qm::PackVfs> vfs = qm::PackVfs::open(pack, qm::kPackKey, "");
    if (!vfs) return fail("can't open pack " + pack);
    // Names come from the pack, which may be crafted: check them all before writing anything.
    for (const auto& [name, entry] : vfs->allEntries()) {
        if (name.empty() || !qm::platform::isSafeRelativePath(name)) return fail("refusing unsafe name " + name);
    }
    const fs::path base = toPath(dir);
    for (const auto& [name, entry] : vfs->allEntries()) {
        const std::optional<std::string> bytes = vfs->read(name);
        if (!bytes) return fail("can't read " + name + " from " + pack);
        const fs::path target = base / toPath(name);
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        if (ec) return fail("can't create folder " + toUtf8(target.parent_path()) + ": " + ec.message());
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
        out.close();
        if (!out) return fail("can't write " + toUtf8(target));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "create") return create(args[1], args[2], args[3]);
    if (args.size() == 2 && args[0] == "list") return list(args[1]);
    if (args.size() == 3 && args[0] == "extract") return extract(args[1], args[2]);
    return usage();
}
