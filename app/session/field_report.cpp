// Field reports: a folder under the reports folder with what was on screen, a plain-text summary of the
// game with the player's note, and a save that loads the same situation again.
#include "app/session/field_report.h"

#include <cstdio>
#include <filesystem>

#include "app/session/game.h"
#include "content/regular_file.h"
#include "qm_version.h"
#include "save/save_document.h"
#include "sim/clock.h"
#include "sim/state_hash.h"

namespace qm::game {

namespace {

namespace fs = std::filesystem;

// The logs are cut to their newest lines, so a long session doesn't swell the report.
constexpr std::size_t kLogLinesInReport = 60;
constexpr std::size_t kSessionLinesInReport = 200;
// Bounds the search for a free name: the plain name is tried first, then _2 and so on up to
// _10000.
constexpr int32_t kMaxSameSecondReports = 10000;

// The platform call's result tests true on failure, hence the negation: true here means written.
// Replace mode lets a second Save overwrite what a failed first one left behind.
bool writeWhole(const fs::path& path, const std::string& text) {
    return !platform::writeRegularFile(path.native(), text, platform::WriteMode::Replace);
}

template <typename List>
void appendLast(std::string& text, const List& lines, std::size_t count) {
    // With 75 lines and a count of 60 this starts at 15. Without the test, a list of 40 would make
    // the unsigned subtraction wrap to a huge start and print nothing.
    const std::size_t from = lines.size() > count ? lines.size() - count : 0;
    for (std::size_t i = from; i < lines.size(); ++i) text += "  " + lines[i] + "\n";
}

}  // namespace

// Each part is padded with zeros, so that month 3 becomes 03 and the folders sort by name in order
// of time.
std::string reportFolderName(const std::optional<platform::LocalTime>& time) {
    if (!time) return "report";
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d-%02d-%02d", time->year, time->month, time->day,
                  time->hour, time->minute, time->second);
    return text;
}

ReportFolder makeReportFolder(const std::string& reports, const std::string& name) {
    const fs::path base = platform::toPath(reports);
    std::error_code ec;
    // Makes missing parents too, which create_directory below does not. A reports folder that
    // already exists is no error.
    fs::create_directories(base, ec);
    if (ec) return {"", ec.message()};
    for (int32_t n = 1; n <= kMaxSameSecondReports; ++n) {
        const fs::path candidate = base / platform::toPath(n == 1 ? name : name + "_" + std::to_string(n));
        // create_directory says false, without an error, for a folder that was there already.
        if (fs::create_directory(candidate, ec)) return {platform::fromPath(candidate), ""};
        // A real failure, such as a missing permission, would meet the next names as well, so the
        // search ends at once with the system's reason.
        if (ec) return {"", ec.message()};
    }
    return {"", "too many reports in one second"};
}

std::string Game::reportsFolder() const {
    // Without a save folder the path is relative, so the reports land under the working directory.
    if (!saveDir) return "reports";
    return platform::fromPath(platform::toPath(*saveDir) / "reports");
}

void Game::openFieldReport() {
    // One report at a time: reportFolder holds a single path, and opening a second report would
    // lose track of the first one's folder.
    if (panels.reportOpen) return;
    const ReportFolder made = makeReportFolder(reportsFolder(), reportFolderName(platform::localTime()));
    // An empty path is the sign of failure. The dialog then stays closed and the reason goes to
    // the log.
    if (made.path.empty()) {
        logLine("Can't open a report: " + made.error);
        return;
    }
    fieldReport.reportFolder = made.path;
    fieldReport.reportNote.clear();
    openPanel(panels, PanelFlag::Report);
    // Only a request: the picture isn't taken here but by whoever acts on this flag.
    fieldReport.reportScreenshotDue = true;
}

// The flag in the result tells an error message (true) from the path of the finished report
// (false). The world is described as it is at the moment of saving, not as it was when the dialog
// opened.
FieldReportResult Game::writeFieldReport(const std::string& note) {
    if (!panels.reportOpen) return {"no report open", true};
    std::string text = "FIELD REPORT (Quillmar " + std::string(kVersion) + ")\n\nNote: " + note + "\n\n";
    text += "Map: " + world.map + (world.onWorldMap ? " (on the survey map)" : "") + "\n";
    text += "Tick: " + std::to_string(world.tick) + "   Day: " + std::to_string(currentDay(&world, content)) +
            "   State hash: " + std::to_string(stateHash(world)) + "\n";
    for (const Player& player : world.players) {
        const Entity* e = world.findEntity(player.entity);
        // A player whose entity isn't in the world is left out of the summary.
        if (!e) continue;
        // Ids count from 0 and the text from 1, so id 0 reads "Player 1".
        text += "Player " + std::to_string(player.id + 1) + ": at " + std::to_string(e->pos.x) + "," +
                std::to_string(e->pos.y);
        if (e->combat) text += "  HP " + std::to_string(e->combat->hp);
        text += "\n";
    }
    if (world.battle) text += "In a fight: round " + std::to_string(world.battle->round) + "\n";
    if (world.conversation)
        text += "Talking: " + world.conversation->dialogue + " / " + world.conversation->node + "\n";
    for (const QuestState& quest : world.quests) text += "Quest " + quest.quest + ": " + quest.stage + "\n";
    for (const PartyMember& member : world.party)
        text += "Companion " + member.npc + ": approval " + std::to_string(member.approval) + "\n";
    text += "\nLast log lines:\n";
    appendLast(text, messageLog, kLogLinesInReport);
    text += "\nThis session (real time since it started):\n";
    appendLast(text, capture.sessionLines, kSessionLinesInReport);
    text += "\nFiles: screenshot.bmp (what was on screen), save.json (load it: quillmar_game --save-dir <this "
            "folder> --load save)\n";

    const fs::path folder = platform::toPath(fieldReport.reportFolder);
    // The save is attempted only once the summary has been written, and both must succeed for the
    // report to count as done.
    const bool written = writeWhole(folder / "report.txt", text) &&
                         writeWhole(folder / "save.json", makeSaveFile(world, content, contentHashForSaves(), "field report"));
    if (!written) {
        // The note stays with the open dialog, so Save can be tried again or the report thrown away.
        return {"couldn't write to " + fieldReport.reportFolder, true};
    }
    // With the panel closed, closeFieldReport returns at its first line, so the finished folder is
    // not removed later.
    closePanel(panels, PanelFlag::Report);
    fieldReport.reportNote.clear();
    return {fieldReport.reportFolder, false};
}

// Throws the open report away together with its folder. It does nothing once writeFieldReport has
// succeeded.
void Game::closeFieldReport() {
    if (!panels.reportOpen) return;
    // Only the folder this report made, and only inside the reports folder: never a path that could
    // reach anything else.
    if (!fieldReport.reportFolder.empty()) {
        std::error_code ec;
        const fs::path folder = platform::toPath(fieldReport.reportFolder);
        const fs::path reports = platform::toPath(reportsFolder());
        // Both sides are normalised as text, without asking the disk, so a "." in one spelling
        // doesn't spoil the match. An error while removing is ignored and the dialog closes all
        // the same.
        if (folder.has_filename() && folder.parent_path().lexically_normal() == reports.lexically_normal())
            fs::remove_all(folder, ec);
    }
    closePanel(panels, PanelFlag::Report);
    // Cancels a picture still waiting to be taken, since the folder meant for it is gone.
    fieldReport.reportScreenshotDue = false;
    fieldReport.reportNote.clear();
}

}  // namespace qm::game
