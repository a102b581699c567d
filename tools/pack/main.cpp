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
#include "content/shown_text.h"
#include "content/utf8_path.h"

namespace fs = std::filesystem;
using qm::genericUtf8Text;
using qm::utf8Path;

namespace {

// A reason can name a path from the command line, a file of the folders or an entry of the pack: escaped,
// it stays one line.
int fail(const std::string& reason) {
    std::cerr << "qm-pack: " << qm::escapeControlBytes(reason) << "\n";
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
    const fs::path base = utf8Path(folder);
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
                reason = "can't read " + genericUtf8Text(it->path());
                return false;
            }
            continue;
        }
        std::optional<std::string> bytes = readFile(it->path());
        if (!bytes) {
            reason = "can't read file " + genericUtf8Text(it->path());
            return false;
        }
        items.push_back({prefix + genericUtf8Text(it->path().lexically_relative(base)), std::move(*bytes)});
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
    // One line a name, however the pack's names were made.
    for (const auto& [name, entry] : vfs->allEntries()) std::cout << qm::escapeControlBytes(name) << "\n";
    std::cout.flush();
    return std::cout ? 0 : fail("can't write the listing");
}

// A fresh folder beside `target`, to fill before it takes the target's place.
std::optional<fs::path> makeStaging(const fs::path& target, std::string& reason) {
    const fs::path parent = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code ec;
    fs::create_directories(parent, ec);
    if (ec) {
        reason = "can't create folder " + genericUtf8Text(parent) + ": " + ec.message();
        return std::nullopt;
    }
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const fs::path staging =
            parent / (genericUtf8Text(target.filename()) + ".partial-" + std::to_string(random()));
        if (fs::create_directory(staging, ec)) return staging;
        if (ec) break;
    }
    reason = "can't create a folder beside " + genericUtf8Text(target) + (ec ? ": " + ec.message() : "");
    return std::nullopt;
}

// Every entry goes into a folder beside the target, which is renamed into place only once all were
// written: a failure halfway leaves nothing behind. The target may be absent or an empty folder.
int extract(const std::string& pack, const std::string& dir) {
    const std::optional<qm::PackVfs> vfs = qm::PackVfs::open(pack, qm::kPackKey, "");
    if (!vfs) return fail("can't open pack " + pack);
    // Names come from the pack, which may be crafted: check them all before writing anything.
    for (const auto& [name, entry] : vfs->allEntries()) {
        if (name.empty() || !qm::platform::isSafeRelativePath(name))
            return fail("refusing unsafe name " + name);
    }
    fs::path target = utf8Path(dir).lexically_normal();
    if (target.filename().empty()) target = target.parent_path();  // "out/" names the folder out
    std::error_code ec;
    if (fs::exists(target, ec) && !(fs::is_directory(target, ec) && fs::is_empty(target, ec)))
        return fail(dir + " already exists and is not an empty folder");
    std::string reason;
    const std::optional<fs::path> staging = makeStaging(target, reason);
    if (!staging) return fail(reason);
    auto abandon = [&](const std::string& why) {
        std::error_code ignored;
        fs::remove_all(*staging, ignored);
        return fail(why);
    };
    for (const auto& [name, entry] : vfs->allEntries()) {
        const std::optional<std::string> bytes = vfs->read(name);
        if (!bytes) return abandon("can't read " + name + " from " + pack);
        const fs::path file = *staging / utf8Path(name);
        fs::create_directories(file.parent_path(), ec);
        if (ec) return abandon("can't create folder " + genericUtf8Text(file.parent_path()) + ": " + ec.message());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
        out.close();
        if (!out) return abandon("can't write " + genericUtf8Text(file));
    }
    fs::rename(*staging, target, ec);
    if (ec) return abandon("can't move the files into " + dir + ": " + ec.message());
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
