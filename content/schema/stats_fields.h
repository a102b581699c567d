// The field tables of the records in stats.h: the rows the read, write and validation passes walk.
// Only the files that compile those passes (or look at a table) include this; naming a record needs
// only stats.h.
#pragma once

#include "content/schema/stats.h"

namespace qm {

inline constexpr auto kStatDefFields = fields<StatDef>(
    id("id", "ID", &StatDef::id, rules().requiredField().identity()),
    field("name", "Name", &StatDef::name, rules().requiredField()),
    field("description", "Description", &StatDef::description),
    field("min", "Minimum", &StatDef::min),
    field("max", "Maximum", &StatDef::max),
    field("default", "Default", &StatDef::defaultValue),
    id("minigame", "Lock minigame", &StatDef::minigame,
       rules().omitDefault().withHelp("Locks opened with this skill: a minigame (pick, code); empty: they just give")));
constexpr const auto& fieldTable(const StatDef*) { return kStatDefFields; }

inline constexpr auto kStatsDocFields = fields<StatsDoc>(
    field("schemaVersion", "Schema version", &StatsDoc::schemaVersion, rules().identity()),
    field("attributes", "Attributes", &StatsDoc::attributes),
    field("skills", "Skills", &StatsDoc::skills));
constexpr const auto& fieldTable(const StatsDoc*) { return kStatsDocFields; }

}  // namespace qm
