// The session log: a few milestone lines per game session, stamped with the real time since the session's
// first line, kept in memory for field reports and appended to "session_log.txt" in the reports folder.
// Scripted runs (a frozen clock) and sessions without a save folder keep none.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/session/feedback.h"
#include "app/session/game.h"
#include "content/regular_file.h"
#include "platform/platform.h"
#include "qm_version.h"

namespace qm::game {

namespace {

constexpr std::size_t kSessionLines = 2000;

std::string datePrefix() {
    const std::optional<platform::LocalTime> t = platform::localTime();
    if (!t) return {};
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d  ", t->year, t->month, t->day, t->hour, t->minute);
    return text;
}

void writeSessionLine(Game& game, const std::string& text, uint64_t now) {
    const std::string line = sessionStamp(now > game.sessionStartMs ? now - game.sessionStartMs : 0) + "  " + text;
    if (game.capture.sessionLines.size() < kSessionLines) game.capture.sessionLines.push_back(line);
    const std::string folder = game.reportsFolder();
    if (folder.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(platform::toPath(folder), ec);
    // A log that does not open, or is no regular file (a pipe there would hold the game), is skipped.
    (void)platform::writeRegularFile((platform::toPath(folder) / "session_log.txt").native(),
                                     datePrefix() + line + '\n', platform::WriteMode::Append);
}

}  // namespace

std::string sessionStamp(uint64_t elapsedMs) {
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "+%llu:%02llu", static_cast<unsigned long long>(elapsedMs / 60000),
                  static_cast<unsigned long long>(elapsedMs / 1000 % 60));
    return stamp;
}

void Game::sessionLog(const std::string& text) {
    if (!saveDir || scripted) return;
    const uint64_t now = platform::ticksMs();
    if (sessionStartMs == 0) {
        // 0 means "not started", so a session begun at the clock's very first millisecond counts from 1.
        sessionStartMs = std::max<uint64_t>(now, 1);
        writeSessionLine(*this, "session start, Quillmar " + std::string(qm::kVersion), now);
    }
    writeSessionLine(*this, text, now);
}

}  // namespace qm::game
