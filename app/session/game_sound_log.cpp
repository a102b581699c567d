// The capture's sound log as JSON lines. Sound ids come from third-party content, so each is written as an
// escaped JSON string; an id of plain printable text gives the same bytes as copying it between quotes.
#include <cstdio>

#include "app/session/game.h"
#include "content/json_text.h"

namespace qm::game {

std::string Game::capturedSoundsJsonl() const {
    std::string out;
    for (const SoundLogEntry& entry : capture.soundLog) {
        char volume[64];
        std::snprintf(volume, sizeof volume, "%f", static_cast<double>(entry.volume));
        out += "{\"ms\":" + std::to_string(entry.ms) + ",\"id\":" + dumpCompact(Json(entry.id)) +
               ",\"volume\":" + volume + "}\n";
    }
    return out;
}

}  // namespace qm::game
