/*
 * Builds one sample game per process and the helpers that turn raw fuzz bytes into texts, frames
 * and files. Content, world and content hash are function-local statics made on first use, the
 * last two from the first, so callers may ask in any order and the harnesses share constant
 * objects. Content that fails to load, or a game that fails to start, aborts the process.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "content/content_db.h"
#include "content/directory_vfs.h"
#include "content/write/content_hash.h"
#include "sim/world.h"

namespace qm::fuzz {

namespace fs = std::filesystem;

const ContentDB& sampleContent() {
    static const ContentDB content = [] {
        LoadedContent loaded = loadContent(platform::DirectoryVfs(QM_FUZZ_GAME_DATA));
        if (loaded.diagnostics.errorCount() != 0) {
            std::fprintf(stderr, "the sample adventure at %s doesn't load\n", QM_FUZZ_GAME_DATA);
            std::abort();
        }
        // A member of a local is not moved implicitly; without std::move the whole content would
        // be copied.
        return std::move(loaded.content);
    }();
    return content;
}

const World& sampleWorld() {
    static const World world = [] {
        NewGameResult game = World::newGame(sampleContent(), sampleContent().config.startMap, 2, 7);
        if (!game.world) {
            std::fprintf(stderr, "the sample adventure doesn't start: %s\n", game.error.c_str());
            std::abort();
        }
        for (int i = 0; i < 12; ++i) game.world->advanceTick(sampleContent());
        return std::move(*game.world);
    }();
    return world;
}

const std::string& sampleContentHash() {
    static const std::string hash = computeContentHash(sampleContent());
    return hash;
}

void writeSeedsWhenAsked(const std::function<std::vector<std::string>()>& seeds) {
    const char* folder = std::getenv("QM_FUZZ_SEEDS");
    // Unset and empty both mean an ordinary fuzzing run, so the caller carries on.
    if (!folder || !*folder) return;
    fs::create_directories(folder);
    const std::vector<std::string> list = seeds();
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::ofstream out(fs::path(folder) / ("seed-" + std::to_string(i)), std::ios::binary);
        out << list[i];
        if (!out) {
            std::fprintf(stderr, "can't write the seeds in %s\n", folder);
            std::exit(1);
        }
    }
    // Ending here keeps the fuzzer from starting after the seeds are written.
    std::exit(0);
}

std::string inputText(const uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    for (std::size_t at = text.find("%H"); at != std::string::npos; at = text.find("%H", at)) {
        text.replace(at, 2, sampleContentHash());
        // Steps over the inserted hash, so the search goes on in the input's own text.
        at += sampleContentHash().size();
    }
    return text;
}

// Empty text gives one empty frame, and a trailing NUL adds an empty last one. With a limit of 2,
// "a", "b" and "c" split by NULs give "a" and "b"; the rest is dropped.
std::vector<std::string> inputFrames(const std::string& text, std::size_t limit) {
    std::vector<std::string> frames;
    std::size_t from = 0;
    while (frames.size() < limit) {
        const std::size_t end = text.find('\0', from);
        frames.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return frames;
}

std::string scratchPath(std::string_view name) {
    static const fs::path folder = [] {
        const fs::path f = fs::temp_directory_path() / ("qm-fuzz-" + std::to_string(getpid()));
        fs::create_directories(f);
        // atexit takes a plain function pointer, so the lambda can't capture f and builds the same
        // path again. The error_code keeps a failed removal from throwing during exit.
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(fs::temp_directory_path() / ("qm-fuzz-" + std::to_string(getpid())), ec);
        });
        return f;
    }();
    return (folder / name).string();
}

}  // namespace qm::fuzz
