// The pieces the quest markers are built from, open to tests and the benchmark. The markers themselves are
// rebuilt from the world on every call (`Game::questMarkers`).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/session/game.h"

namespace qm::game {

// Merges a marker into one already there for the same thing (same key, same kind) or appends it: a main
// quest's label and optional flag win over a side quest's, an empty label takes the newcomer's, and the
// marker is main when either is.
void addQuestMarker(std::vector<QuestMarker>& markers, const QuestMarker& marker);

// The condition, or a condition of its all or any lists (not its none list), names this quest and stage.
bool mentionsQuestStage(const Condition& condition, const std::string& quest, const std::string& stage);

// The first exit of the map that leads toward one of the target maps, breadth first over at most 64 maps
// beyond it; `surveyExit` gets the first exit met that leads out onto the survey map, when still empty.
std::optional<MapExit> exitToward(const Game& game, const MapDoc& map, const std::vector<std::string>& targets,
                                  std::optional<MapExit>& surveyExit);

}  // namespace qm::game
