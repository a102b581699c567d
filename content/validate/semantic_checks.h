// The content pass's checks beyond the field walks, one group per document kind; each runs right after the
// field walk of its document (see validate_content.cpp for the order).
#pragma once
#include <string>

#include "content/diagnostics.h"

namespace qm {

struct AchievementDef;
struct ContentDB;
struct DeathStyleDef;
struct DialogueDoc;
struct ItemDef;
struct MapDoc;
struct NpcTemplate;
struct ObjectTemplate;
struct QuestDef;
struct StatsDoc;

// config.json: the player look, XP thresholds, reputation tiers, ending conditions, body plans, price variable.
void checkConfigRules(const ContentDB& content, Diagnostics& diagnostics);
// config.json: duplicate voices and ordinary mumbles that name no voice.
void checkMumbles(const ContentDB& content, Diagnostics& diagnostics);
void checkObjectTemplate(const ObjectTemplate& object, Diagnostics& diagnostics, const std::string& file);
void checkNpcReferences(const NpcTemplate& npc, const ContentDB& content, Diagnostics& diagnostics,
                        const std::string& file);
// Exit spawn points on their target maps, then every placement resolved with its overrides and checked again.
void checkMapReferences(const MapDoc& map, const ContentDB& content, Diagnostics& diagnostics, const std::string& file);
void checkSkillMinigames(const StatsDoc& stats, Diagnostics& diagnostics, const std::string& file);
void checkDialogueMinigames(const DialogueDoc& dialogue, Diagnostics& diagnostics, const std::string& file);
void checkQuestTextsAndMarkers(const QuestDef& quest, const ContentDB& content, Diagnostics& diagnostics,
                               const std::string& file);
void checkAchievement(const AchievementDef& achievement, Diagnostics& diagnostics, const std::string& file);
void checkDeathStyle(const DeathStyleDef& style, Diagnostics& diagnostics, const std::string& file);
void checkItem(const ItemDef& item, const ContentDB& content, Diagnostics& diagnostics, const std::string& file);

}  // namespace qm
