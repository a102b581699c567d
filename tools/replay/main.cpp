// qm-replay: rebuilds a recorded game and checks that it arrives where the recording did.
//   qm-replay [--max-ticks N] GAMEDATA_DIR LOG
// The log must have been recorded on this content; the replayed world must end on the log's end tick with
// the log's end hash. Exit status 0 with one line on stdout when it does; 1 with one line on stderr when it
// does not. A log that asks for more than N ticks (100000000 unless given) is refused before it replays:
// a log is outside input, and a small one with a huge end tick would otherwise keep the tool busy for years.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "content/content_db.h"
#include "content/directory_vfs.h"
#include "content/regular_file.h"
#include "content/shown_text.h"
#include "content/utf8_path.h"
#include "content/write/content_hash.h"
#include "save/command_log.h"
#include "save/save_files.h"
#include "sim/state_hash.h"
#include "sim/world.h"

namespace {

// Far past any real log, even one whose player idled for days after the last command.
constexpr uint64_t kDefaultMaxTicks = 100'000'000;

// A line can hold the log's path, the data folder, and the log's own hash and map: escaped, it stays one line.
int fail(const std::string& line) {
    std::cerr << qm::escapeControlBytes(line) << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const char* usage = "usage: qm-replay [--max-ticks N] GAMEDATA_DIR LOG";
    uint64_t maxTicks = kDefaultMaxTicks;
    int first = 1;
    if (argc > 1 && std::string_view(argv[1]) == "--max-ticks") {
        const std::optional<uint64_t> given = argc > 2 ? qm::parseUint64(argv[2]) : std::nullopt;
        if (!given) return fail(usage);
        maxTicks = *given;
        first = 3;
    }
    if (argc - first != 2) return fail(usage);
    const std::string dataDir = argv[first];
    const std::string logPath = argv[first + 1];

    // Read as saves are: a pipe or a device given as the log is refused instead of waited on or read forever.
    const std::optional<std::string> text =
        qm::platform::readRegularFile(qm::utf8Path(logPath).native(), qm::game::kMaxSaveBytes);
    if (!text) return fail("can't read " + logPath);
    auto read = qm::readCommandLog(*text);
    if (const std::string* error = std::get_if<std::string>(&read)) return fail(logPath + ": " + *error);
    const qm::CommandLog& log = std::get<qm::CommandLog>(read);
    if (log.endTick > maxTicks)
        return fail(logPath + ": the log ends at tick " + std::to_string(log.endTick) + ", past the limit of " +
                    std::to_string(maxTicks) + " ticks (--max-ticks raises it)");

    qm::LoadedContent loaded = qm::loadContent(qm::platform::DirectoryVfs(dataDir));
    if (loaded.diagnostics.errorCount() > 0) {
        for (const qm::Diagnostic& d : loaded.diagnostics) std::cerr << qm::formatDiagnostic(d) << "\n";
        return fail("the content in " + dataDir + " does not load");
    }
    const qm::ContentHash contentHash = qm::computeContentHash(loaded.content);
    if (contentHash != log.contentHash)
        return fail("recorded on other content: log " + log.contentHash + ", content " + contentHash);

    auto replayed = qm::replayCommandLog(log, loaded.content);
    if (const std::string* error = std::get_if<std::string>(&replayed)) return fail("replay failed: " + *error);
    const qm::World& world = std::get<qm::World>(replayed);
    const uint64_t hash = qm::stateHash(world);
    if (hash != log.endHash)
        return fail("replay drifted: tick " + std::to_string(world.tick) + " hash " + std::to_string(hash) +
                    ", recorded " + std::to_string(log.endHash));
    std::cout << "replayed " << log.entries.size() << " entries to tick " << world.tick << ", hash " << hash
              << "\n";
    return 0;
}
