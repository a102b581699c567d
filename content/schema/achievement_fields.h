// The field tables of the records in achievement.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only achievement.h.
#pragma once

#include "content/schema/achievement.h"
#include "content/schema/condition_fields.h"

namespace qm {

inline constexpr auto kAchievementDefFields = fields<AchievementDef>(
    field("schemaVersion", "Schema version", &AchievementDef::schemaVersion, rules().identity()),
    id("id", "ID", &AchievementDef::id, rules().requiredField().identity()),
    field("name", "Name", &AchievementDef::name, rules().requiredField()),
    field("description", "Description", &AchievementDef::description, rules().requiredField()),
    field("hint", "Hint (hidden)", &AchievementDef::hint, rules().omitDefault()),
    id("category", "Category", &AchievementDef::category, rules().requiredField()),
    field("rarity", "Rarity", &AchievementDef::rarity),
    field("hidden", "Hidden", &AchievementDef::hidden, rules().omitDefault()),
    field("coop", "Co-op only", &AchievementDef::coop, rules().omitDefault()),
    field("when", "When", &AchievementDef::when),
    field("counter", "Counter", &AchievementDef::counter,
          rules().omitDefault().withHelp(
              "A counter the game keeps: passed:<skill>, job_won:<minigame>, visited, sat...")),
    field("count", "Count", &AchievementDef::count, rules().atLeast(0).omitDefault()));
constexpr const auto& fieldTable(const AchievementDef*) { return kAchievementDefFields; }

}  // namespace qm
